#pragma once

#include "events/EventFeed.h"

#include <string>
#include <vector>

namespace quarnel {

// The occurrences of a run's feed as JSON for a site generator's data folder; the schema
// is the README's.
class CFeedData {
public:
    static std::string Json(const std::vector<CFeedOccurrence>& occurrences,
                            const std::string& timeZone, long long firstDay, long long lastDay);
};

}  // namespace quarnel
