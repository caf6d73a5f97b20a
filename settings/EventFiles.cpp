#include "EventFiles.h"

#include "SettingsStore.h"

namespace quarnel {

namespace {

const QString kSection = QStringLiteral("Events");
const QString kCount = QStringLiteral("count");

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
        if (path.isEmpty()) {
            continue;
        }
        files.push_back({path, store.GetProfileInt(kSection, HolidaysEntry(number), 0) != 0});
    }
    return files;
}

void SaveEventFiles(CSettingsStore& store, const std::vector<CEventFile>& files) {
    // Entries of a longer list saved before must not come back when a file is added later.
    store.RemoveSection(kSection);
    store.WriteProfileInt(kSection, kCount, static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        store.WriteProfileString(kSection, FileEntry(number), files[i].path);
        store.WriteProfileInt(kSection, HolidaysEntry(number), files[i].holidays ? 1 : 0);
    }
}

}  // namespace quarnel
