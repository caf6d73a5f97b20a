/*
 * Expands the kept calendar files into sorted day notes for the range asked for, with a fresh
 * expansion on each call. The year-kind memo and the warnings outlive the call and are shared by
 * later blocks.
 */
#include "BlockedNotes.h"

#include <algorithm>
#include <utility>

namespace quarnel {

CBlockedNotes::CBlockedNotes(std::vector<CCalendarFile> files, CTimeZone zone,
                             CTimeFormatter formatter, PrivateEvents privateEvents)
    : m_files(std::move(files)),
      m_zone(std::move(zone)),
      m_formatter(std::move(formatter)),
      m_privateEvents(privateEvents) {}

std::vector<CDayNote> CBlockedNotes::NotesOf(long long first, long long last) {
    CEventExpansion expansion(first, last, m_zone, m_formatter, m_privateEvents);
    expansion.SetYearKindMemo(&m_yearKinds);
    for (const CCalendarFile& file : m_files) {
        expansion.Add(file);
    }
    // A later block can give the same warning again, so only new texts are added.
    for (const std::string& warning : expansion.Warnings()) {
        if (std::find(m_warnings.begin(), m_warnings.end(), warning) == m_warnings.end()) {
            m_warnings.push_back(warning);
        }
    }
    return expansion.TakeSorted();
}

}  // namespace quarnel
