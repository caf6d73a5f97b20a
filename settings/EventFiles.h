#pragma once

#include <QString>

#include <vector>

namespace quarnel {

class CSettingsStore;

// One iCalendar file whose events the pages show; a holidays file gives its all-day events
// the holiday look.
struct CEventFile {
    QString path;
    bool holidays = false;

    friend bool operator==(const CEventFile&, const CEventFile&) = default;
};

// The files the Events dialog keeps between runs: section "Events", a "count", and for each
// file from 1 on its "file N" path and "holidays N" flag. A count that the entries do not
// bear out reads as far as the entries go; an empty path is skipped.
std::vector<CEventFile> LoadEventFiles(const CSettingsStore& store);
// Replaces the whole list; the store's Sync() then says whether it reached the disk.
void SaveEventFiles(CSettingsStore& store, const std::vector<CEventFile>& files);

}  // namespace quarnel
