#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// Paths as UTF-8 text, split where the system splits them, and the temporary names of the
// disk layer, the same on every platform.

// A separator of folders in a path: '/' everywhere, and on Windows '\\' and the ':' of a
// drive letter too.
bool IsPathSeparator(char c);

// The folder part of a path with its trailing separator; empty for a bare name.
std::string_view FolderOf(std::string_view path);

// ".name.XXXXXX" beside the final name, six letters or digits drawn afresh each time, of at
// least two kinds (small letters, capitals, digits). A name
// near the longest one a folder takes is cut short (at a character boundary of its UTF-8) so
// that the temporary name still fits.
std::string TemporaryName(std::string_view final);
// The temporary names of `final` without their six letters: ".name." beside it.
std::string TemporaryPrefix(std::string_view final);
// Whether a name in a folder has the form of a temporary name: ".name.XXXXXX", the six
// letters or digits of at least two kinds.
bool IsTemporaryName(std::string_view name);

// How many names are drawn before giving up: the exclusive create catches the rare name that
// another run drew as well, and the caller draws again.
inline constexpr int kTemporaryAttempts = 100;

}  // namespace quarnel
