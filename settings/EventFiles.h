#pragma once

#include "calendar/PrivateEvents.h"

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
// Replaces the whole list, keeping the private-events choice; the store's Sync() then says
// whether it reached the disk.
void SaveEventFiles(CSettingsStore& store, const std::vector<CEventFile>& files);

// What the pages show of private events, kept with the list as its "private" value:
// 0 hide (also for a missing or unknown value, so that a damaged store never shows what
// was private), 1 busy, 2 show.
PrivateEvents LoadPrivateEvents(const CSettingsStore& store);
void SavePrivateEvents(CSettingsStore& store, PrivateEvents mode);

}  // namespace quarnel
