#include "SavedScheme.h"

#include "settings/SettingsStore.h"

#include <QString>

#include <cstdio>

// Saves the colour scheme into FILE COUNT times, the way the colour scheme dialog saves it
// at each close, taking turns between two whole schemes and starting with the first. Another
// process reads the file meanwhile; the exit status says whether every save succeeded.
int main(int argc, char* argv[]) {
    bool counted = false;
    const int count = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt(&counted) : 0;
    if (!counted || count < 0) {
        std::fputs("usage: settings_writer FILE COUNT\n", stderr);
        return 2;
    }
    quarnel::CSettingsStore store(QString::fromLocal8Bit(argv[1]));
    for (int save = 0; save < count; ++save) {
        (save % 2 == 0 ? quarnel::test::kSchemeA : quarnel::test::kSchemeB).SaveTo(store);
        if (!store.Sync()) {
            std::fprintf(stderr, "save %d of %d failed\n", save + 1, count);
            return 1;
        }
    }
    return 0;
}
