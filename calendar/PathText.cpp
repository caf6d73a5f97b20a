#include "PathText.h"

#include <algorithm>
#include <cstddef>
#include <random>

namespace quarnel {

namespace {

// How many of the three kinds of letters (small, capital, digit) a suffix mixes.
int KindsOfLetters(std::string_view suffix) {
    bool small = false;
    bool capital = false;
    bool digit = false;
    for (const char c : suffix) {
        small = small || (c >= 'a' && c <= 'z');
        capital = capital || (c >= 'A' && c <= 'Z');
        digit = digit || (c >= '0' && c <= '9');
    }
    return int{small} + int{capital} + int{digit};
}

// Six letters that mix at least two kinds, so that a name of the user's own such as
// ".page.html.backup" or ".page.html.202612" never has the form of a temporary name, which
// a later run would take for a stale temporary. About one draw in ninety is drawn again.
std::string RandomSuffix() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix(6, ' ');
    do {
        for (char& c : suffix) {
            c = kLetters[pick(engine)];
        }
    } while (KindsOfLetters(suffix) < 2);
    return suffix;
}

}  // namespace

bool IsPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

std::string_view FolderOf(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && !IsPathSeparator(path[end - 1])) {
        --end;
    }
    return path.substr(0, end);
}

std::string TemporaryPrefix(std::string_view final) {
    constexpr std::size_t kLongestName = 255;
    constexpr std::size_t kRoom = kLongestName - 8;  // the two dots and six letters
    const std::string_view folder = FolderOf(final);
    std::string_view name = final.substr(folder.size());
    if (name.size() > kRoom) {
        std::size_t cut = kRoom;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name = name.substr(0, cut);
    }
    std::string prefix;
    prefix.reserve(folder.size() + name.size() + 8);
    prefix += folder;
    prefix += '.';
    prefix += name;
    prefix += '.';
    return prefix;
}

std::string TemporaryName(std::string_view final) {
    return TemporaryPrefix(final) + RandomSuffix();
}

bool IsTemporaryName(std::string_view name) {
    constexpr std::size_t kSuffix = 6;
    if (name.size() < kSuffix + 3 || name.front() != '.' ||
        name[name.size() - kSuffix - 1] != '.') {
        return false;
    }
    const std::string_view suffix = name.substr(name.size() - kSuffix);
    const bool letters = std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    return letters && KindsOfLetters(suffix) >= 2;
}

}  // namespace quarnel
