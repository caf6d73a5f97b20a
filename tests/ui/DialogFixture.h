#pragma once

#include "settings/SettingsStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TemporarySettings.h"
#include "ui/GeneratorDlg.h"

namespace quarnel::test {

// The main dialog over a store in a temporary folder, its questions answered by a script.
struct CDialogFixture {
    CTemporarySettings settings;
    CSettingsStore store{settings.Path()};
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

    QString Path(const QString& name) const { return settings.FilePath(name); }
};

}  // namespace quarnel::test
