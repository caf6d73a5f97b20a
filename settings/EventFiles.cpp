/*
 * Keeps the event file list and the private-events choice together in one section of the settings
 * store. Files are numbered from 1, and loading walks those numbers up to the stored count.
 * Because saving the list clears the whole section, it reads the choice first and writes it back
 * afterwards; both savers leave the Sync to the caller.
 */
#include "EventFiles.h"

#include "SettingsStore.h"

namespace quarnel {

namespace {

const QString kSection = QStringLiteral("Events");
const QString kCount = QStringLiteral("count");
const QString kPrivate = QStringLiteral("private");

QString FileEntry(int number) {
    return QStringLiteral("file %1").arg(number);
}

QString HolidaysEntry(int number) {
    return QStringLiteral("holidays %1").arg(number);
}

// Far more files than anyone keeps; a damaged count cannot make the reading run long.
constexpr int kMostFiles = 1000;

}  // namespace

std::vector<CEventFile> LoadEventFiles(const CSettingsStore& store) {
    std::vector<CEventFile> files;
    const int count = std::min(store.GetProfileInt(kSection, kCount, 0), kMostFiles);
    for (int number = 1; number <= count; ++number) {
        const QString path = store.GetProfileString(kSection, FileEntry(number), QString());
        // A gap closes at the next save: if only files 1 and 3 have a path, they are written back
        // as 1 and 2.
        if (path.isEmpty()) {
            continue;
        }
        files.push_back({path, store.GetProfileInt(kSection, HolidaysEntry(number), 0) != 0});
    }
    return files;
}

void SaveEventFiles(CSettingsStore& store, const std::vector<CEventFile>& files) {
    // Entries of a longer list saved before must not come back when a file is added later.
    const PrivateEvents mode = LoadPrivateEvents(store);
    store.RemoveSection(kSection);
    // An unknown stored value is normalised on the way: 7 loads as Hide and is written back as 0.
    SavePrivateEvents(store, mode);
    store.WriteProfileInt(kSection, kCount, static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        store.WriteProfileString(kSection, FileEntry(number), files[i].path);
        store.WriteProfileInt(kSection, HolidaysEntry(number), files[i].holidays ? 1 : 0);
    }
}

PrivateEvents LoadPrivateEvents(const CSettingsStore& store) {
    switch (store.GetProfileInt(kSection, kPrivate, 0)) {
        case 1:
            return PrivateEvents::Busy;
        case 2:
            return PrivateEvents::Show;
        default:
            return PrivateEvents::Hide;
    }
}

void SavePrivateEvents(CSettingsStore& store, PrivateEvents mode) {
    // These numbers must mirror the switch in LoadPrivateEvents, or a saved choice would come back
    // as another.
    const int value = mode == PrivateEvents::Busy ? 1 : mode == PrivateEvents::Show ? 2 : 0;
    store.WriteProfileInt(kSection, kPrivate, value);
}

}  // namespace quarnel
