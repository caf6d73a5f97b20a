/*
 * Splits a chosen path into folder, base name and extension once, then assembles the names of
 * month and year pages from those parts. File names use the folder and the raw parts, while links
 * leave the folder out and use percent-escaped copies made in the constructor, so a page's name
 * costs only appends. Both kinds go through the same suffix helpers with the same fill, which
 * keeps a link in step with the file it points to.
 */
#include "ChosenPath.h"
#include "PathText.h"

#include <charconv>
#include <utility>

namespace quarnel {

namespace {

// "-%4d" of a year, padded with `fill`.
void AppendYearSuffix(std::string& out, int year, char fill) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, year);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    out += '-';
    // Year 987 gives "- 987" with a space as fill and "-0987" with a zero; four or more characters
    // go in unpadded.
    if (length < 4) {
        out.append(4 - length, fill);
    }
    out.append(digits, length);
}

// "-%4d-%02d" of a year and a month 1 to 12.
void AppendMonthSuffix(std::string& out, int year, int month, char fill) {
    AppendYearSuffix(out, year, fill);
    out += '-';
    // Month 7 gives the digits 0 and 7, month 12 gives 1 and 2.
    out += static_cast<char>('0' + month / 10 % 10);
    out += static_cast<char>('0' + month % 10);
}

}  // namespace

CChosenPath::CChosenPath(std::string path, char yearFill)
    : m_full(std::move(path)), m_yearFill(yearFill) {
    std::size_t nameStart = m_full.size();
    // A path without a separator leaves nameStart at 0 and the folder empty.
    while (nameStart > 0 && !IsPathSeparator(m_full[nameStart - 1])) {
        --nameStart;
    }
    m_directory = m_full.substr(0, nameStart);
    const std::string fileName = m_full.substr(nameStart);
    // The last dot counts: agenda.v2.html has the base name agenda.v2. A final dot gives an empty
    // extension, yet m_dotExtension keeps the dot, so FileName still matches the chosen name.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        m_baseName = fileName;
    } else {
        m_baseName = fileName.substr(0, dot);
        m_extension = fileName.substr(dot + 1);
        m_dotExtension = "." + m_extension;
    }
    m_escapedBaseName = EscapeLinkTarget(m_baseName);
    m_escapedDotExtension = EscapeLinkTarget(m_dotExtension);
}

std::string CChosenPath::LinkTarget(int year, int month) const {
    std::string target;
    AppendLinkTarget(target, year, month);
    return target;
}

void CChosenPath::AppendMonthPage(std::string& out, int year, int month) const {
    out += m_directory;
    out += m_baseName;
    AppendMonthSuffix(out, year, month, m_yearFill);
    out += m_dotExtension;
}

void CChosenPath::AppendLinkTarget(std::string& out, int year, int month) const {
    out += m_escapedBaseName;
    AppendMonthSuffix(out, year, month, m_yearFill);
    out += m_escapedDotExtension;
}

void CChosenPath::AppendYearPage(std::string& out, int year) const {
    out += m_directory;
    out += m_baseName;
    AppendYearSuffix(out, year, m_yearFill);
    out += m_dotExtension;
}

void CChosenPath::AppendYearLinkTarget(std::string& out, int year) const {
    out += m_escapedBaseName;
    AppendYearSuffix(out, year, m_yearFill);
    out += m_escapedDotExtension;
}

std::string CChosenPath::EscapeLinkTarget(const std::string& target) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(target.size());
    for (const char c : target) {
        // Through unsigned char, bytes from 0x80 up compare and shift as positive numbers even
        // where char is signed; the UTF-8 pair C3 A9 becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        // A colon would make what comes before it a scheme ("agenda: 2024-1999-01.html"), and
        // a browser reads a backslash as a folder separator.
        const bool unsafe = byte < 0x20 || byte >= 0x7F || c == '\'' || c == '"' || c == '&' ||
                            c == '<' || c == '>' || c == '#' || c == '%' || c == '?' || c == ':' ||
                            c == '\\';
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

std::string CChosenPath::ToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path CChosenPath::FromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace quarnel
