#pragma once

#include <string>

namespace quarnel {

// A fault of a calendar file: why it cannot be used, or (as a warning) what of it was left
// out; the file, the line at fault (0 for the file as a whole) and the reason in the user's
// words, or libical's own where it has one.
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
