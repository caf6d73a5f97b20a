#include "PathText.h"

#include <cstddef>
#include <random>

namespace quarnel {

namespace {

std::string RandomSuffix() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = kLetters[pick(engine)];
    }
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
    for (const char c : name.substr(name.size() - kSuffix)) {
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter) {
            return false;
        }
    }
    return true;
}

}  // namespace quarnel
