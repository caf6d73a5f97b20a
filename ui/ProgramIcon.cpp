#include "ProgramIcon.h"

#include <QGuiApplication>

// Resources compiled into a static library are registered only when something refers to them.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(quarnel);
}

namespace quarnel {

QIcon ProgramIcon() {
    // Once the program has set it, every window shares that one rather than decoding each
    // size again, which would cost as much as the rest of the window's start-up.
    const QIcon shared = QGuiApplication::windowIcon();
    if (!shared.isNull()) {
        return shared;
    }
    static const bool registered = (RegisterIconResources(), true);
    static_cast<void>(registered);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/quarnel/icon-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace quarnel
