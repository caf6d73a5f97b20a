#pragma once

#include <string>

namespace quarnel {

// Hands a written page (a UTF-8 path) to the desktop's opener, which shows it in the user's
// browser, and returns at once; false when no opener could be started.
bool OpenInBrowser(const std::string& page);

}  // namespace quarnel
