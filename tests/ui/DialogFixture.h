#pragma once

#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "ui/GeneratorDlg.h"

#include <QTemporaryDir>

namespace quarnel::test {

// The main dialog over a store in a temporary folder, its questions answered by a script.
struct CDialogFixture {
    QTemporaryDir dir;
    CSettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
    CScriptedPrompts prompts;
    CGeneratorDlg dialog{store, prompts};

    template <typename T>
    T& Find(const char* name) {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        if (widget == nullptr) {
            qFatal("the main dialog has no control named %s", name);
        }
        return *widget;
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace quarnel::test
