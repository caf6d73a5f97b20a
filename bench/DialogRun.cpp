// Drives the real main dialog through one run, for the benchmark: answers its save prompt with
// the given path, sets the range and the mode in its controls, clicks Generate and prints the
// seconds from the click to the run's closing message. In engine mode it runs the options the
// dialog took from its controls in the same process with no progress dialog, so that the two
// differ only by what showing the progress costs.
#include "calendar/DiskFileSystem.h"
#include "run/RunAssembly.h"
#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "ui/GeneratorDlg.h"
#include "ui/YearEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace quarnel;

namespace {

template <typename Widget>
Widget& Find(const QDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        std::fprintf(stderr, "dialog run: the dialog has no %s\n", name);
        std::exit(1);
    }
    return *widget;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 7) {
        std::fprintf(stderr,
                     "Usage: %s SETTINGS OUTPUT one-file|per-month FROM_YEAR TO_YEAR "
                     "dialog|engine\n",
                     argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    CSettingsStore store(QString::fromLocal8Bit(argv[1]));
    // The widget tests' answers to the dialog's questions: the one prompt of a run answered,
    // the closing message kept to see that the run succeeded.
    test::CScriptedPrompts prompts;
    prompts.savePaths.push_back(output);
    CGeneratorDlg dialog(store, prompts);
    Find<QCheckBox>(dialog, "oneFilePerMonth").setChecked(std::strcmp(argv[3], "per-month") == 0);
    Find<QComboBox>(dialog, "fromMonth").setCurrentIndex(0);
    Find<CYearEdit>(dialog, "fromYear").SetYear(std::atoi(argv[4]));
    Find<QComboBox>(dialog, "toMonth").setCurrentIndex(11);
    Find<CYearEdit>(dialog, "toYear").SetYear(std::atoi(argv[5]));
    dialog.show();
    QApplication::processEvents();

    bool written = false;
    const auto start = std::chrono::steady_clock::now();
    if (std::strcmp(argv[6], "engine") == 0) {
        dialog.ControlsToData();
        CRunAssembly assembly(dialog.Request(), store);
        CDiskFileSystem disk;
        written = assembly.Write(output.toStdString(), disk).result ==
                  CGenerationOutcome::Result::Written;
    } else {
        Find<QPushButton>(dialog, "generate").click();
        written = !prompts.messages.empty() &&
                  prompts.messages.back().startsWith(QStringLiteral("The calendar"));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!written) {
        std::fprintf(stderr, "dialog run: the run did not end with its pages written: %s\n",
                     prompts.messages.join(QLatin1Char('\n')).toLocal8Bit().constData());
        return 1;
    }
    std::printf("seconds %.6f\n", seconds);
    return 0;
}
