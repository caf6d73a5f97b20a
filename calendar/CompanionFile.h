#pragma once

#include <string>

namespace quarnel {

// A file a run writes beside its pages, named after the chosen file with its own extension
// (cal.html gives cal.ics): the events as a feed or as data, a fragment's style sheet. It follows
// the pages' rules: written whole or not at all, left untouched when it already holds these bytes.
struct CCompanionFile {
    std::string extension;  // without the dot: "ics"
    std::string bytes;
};

}  // namespace quarnel
