#include "OpenInBrowser.h"

#include <QProcess>
#include <QString>
#include <QUrl>

#ifdef _WIN32
// shellapi.h needs the declarations of windows.h before it.
#include <windows.h>

#include <shellapi.h>
#endif

namespace quarnel {

// QDesktopServices would need Qt GUI and a connection to a display, which quarnel-gen runs
// without; the desktop's own opener does the same from Qt Core. It is started directly, the
// page's URL as its one argument, so no shell ever reads the name.
bool OpenInBrowser(const std::string& page) {
    const QString url =
        QUrl::fromLocalFile(QString::fromStdString(page)).toString(QUrl::FullyEncoded);
#if defined(_WIN32)
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(url.utf16()), nullptr,
                      nullptr, SW_SHOWNORMAL));
    // ShellExecute answers with a number above 32 when it succeeded.
    return started > 32;
#elif defined(__APPLE__)
    return QProcess::startDetached(QStringLiteral("open"), {url});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url});
#endif
}

}  // namespace quarnel
