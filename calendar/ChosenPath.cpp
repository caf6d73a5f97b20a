#include "ChosenPath.h"

#include <cstdio>

namespace quarnel {

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

std::string ToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

CChosenPath::CChosenPath(const std::filesystem::path& path) : m_full(ToUtf8(path)) {
    std::size_t nameStart = m_full.size();
    while (nameStart > 0 && !IsSeparator(m_full[nameStart - 1])) {
        --nameStart;
    }
    m_directory = m_full.substr(0, nameStart);
    const std::string fileName = m_full.substr(nameStart);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        m_baseName = fileName;
    } else {
        m_baseName = fileName.substr(0, dot);
        m_extension = fileName.substr(dot + 1);
    }
}

std::string CChosenPath::MonthSuffix(int year, int month) const {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%4d-%02d", year, month);
    std::string text = suffix;
    if (!m_extension.empty()) {
        text += '.';
        text += m_extension;
    }
    return text;
}

std::filesystem::path CChosenPath::MonthPage(int year, int month) const {
    return FromUtf8(m_directory + m_baseName + MonthSuffix(year, month));
}

std::string CChosenPath::LinkTarget(int year, int month) const {
    return EscapeLinkTarget(m_baseName + MonthSuffix(year, month));
}

std::string CChosenPath::EscapeLinkTarget(const std::string& target) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(target.size());
    for (const char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte < 0x20 || byte >= 0x7F || c == '\'' || c == '"' || c == '&' ||
                            c == '<' || c == '>' || c == '#' || c == '%' || c == '?';
        if (unsafe) {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::filesystem::path CChosenPath::FromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace quarnel
