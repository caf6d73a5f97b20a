#pragma once

#include <string>

namespace quarnel {

// Why a calendar file cannot be used: the file, the line at fault (0 when the file could not
// be read at all) and the reason in the user's words, or libical's own where it has one.
struct CEventFileError {
    std::string path;
    long long line = 0;
    std::string reason;

    // One line for the user: "PATH: line N: REASON", or "PATH: REASON" without a line.
    std::string Text() const {
        if (line <= 0) {
            return path + ": " + reason;
        }
        return path + ": line " + std::to_string(line) + ": " + reason;
    }
};

}  // namespace quarnel
