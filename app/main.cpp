#include "DisplayCheck.h"
#include "settings/SettingsStore.h"
#include "texts/ProgramLanguage.h"
#include "ui/DialogPrompts.h"
#include "ui/GeneratorDlg.h"
#include "ui/ProgramIcon.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

// Names the program, so that the settings store lands under Pelmora/Quarnel, and runs the
// main dialog at once whatever the command line holds; the program ends when the dialog
// closes, and nothing is written at exit.
int main(int argc, char** argv) {
    if (!quarnel::DisplayReachable()) {
        std::fputs(
            "quarnel: no graphical display can be reached (neither DISPLAY nor WAYLAND_DISPLAY "
            "is set); to write calendars without one, use quarnel-gen.\n",
            stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    QApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationVersion(QStringLiteral(QUARNEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quarnel"));
    QApplication::setWindowIcon(quarnel::ProgramIcon());
    quarnel::strings::InstallTranslations(QLocale::system());

    quarnel::CSettingsStore store;
    quarnel::CDialogPrompts prompts;
    quarnel::CGeneratorDlg dialog(store, prompts);
    dialog.exec();
    return 0;
}
