// Preloaded by the start-up benchmark into a dialog program, which then runs unchanged: at the
// application object's construction it starts watching, and once the program's first window
// has been exposed and painted it prints the moment on stdout and ends the program.
//
// "Shown" is the end of the first expose: the widgets paint their first frame into the
// backing store and flush it while the expose event is handled, so a zero timer queued from
// the event runs after that frame.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The nearest of Qt's own classes, so that a program's subclass of a Qt widget counts as the
// widget it extends.
std::string KindOf(const QObject& object) {
    for (const QMetaObject* meta = object.metaObject(); meta != nullptr;
         meta = meta->superClass()) {
        const std::string_view name = meta->className();
        if (name.starts_with('Q') && name.find("::") == std::string_view::npos) {
            return std::string(name);
        }
    }
    return "QObject";
}

// One line per kind of widget under the window, hidden ones apart: the benchmark compares two
// programs' lists to be sure they build the same widgets.
void PrintWidgets(const QWindow& window) {
    std::map<std::pair<std::string, bool>, int> counts;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != &window) {
            continue;
        }
        for (const QWidget* widget : top->findChildren<QWidget*>()) {
            ++counts[{KindOf(*widget), widget->isVisible()}];
        }
    }
    for (const auto& [kind, count] : counts) {
        std::printf("widget %s %s %d\n", kind.first.c_str(), kind.second ? "shown" : "hidden",
                    count);
    }
}

class CShownReporter : public QObject {
public:
    explicit CShownReporter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_seen || event->type() != QEvent::Expose || !watched->isWindowType()) {
            return false;
        }
        auto* window = static_cast<QWindow*>(watched);
        if (window->isExposed()) {
            m_seen = true;
            QTimer::singleShot(0, this, [window] { Report(*window); });
        }
        return false;
    }

private:
    static void Report(const QWindow& window) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("shown %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        if (std::getenv("QUARNEL_BENCH_WIDGETS") != nullptr) {
            PrintWidgets(window);
        }
        std::fflush(stdout);
        // Ends every event loop, a modal dialog's included, as the program's own close would.
        QCoreApplication::exit(0);
    }

    bool m_seen = false;
};

void InstallReporter() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new CShownReporter(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallReporter)
