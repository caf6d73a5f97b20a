#pragma once

#include <filesystem>
#include <string>

namespace quarnel {

// The file the user chose, split for one-file-per-month mode into the folder (with its
// trailing separator), the base name and the extension after the last dot. The month pages
// lie beside it as base-YYYY-MM.ext, and the year pages as base-YYYY.ext; the chosen file
// itself is never created in that mode. A year below 1000 is padded to four places with
// `yearFill`: the classic pages' names keep the space of their "%4d", the modern ones take
// zeros. Texts are UTF-8 on every platform.
class CChosenPath {
public:
    explicit CChosenPath(std::string path, char yearFill = ' ');

    const std::string& FullPath() const { return m_full; }
    const std::string& Directory() const { return m_directory; }
    const std::string& BaseName() const { return m_baseName; }
    const std::string& Extension() const { return m_extension; }
    // The chosen file's own name, without its folder.
    std::string FileName() const { return m_baseName + m_dotExtension; }

    // The name of a neighbouring page as a link relative to this one, with every character
    // that could end the attribute, start markup or change the URL's meaning escaped as %XX.
    std::string LinkTarget(int year, int month) const;

    // "%s%s-%4d-%02d.%s" of folder, base name, year, month 1 to 12 and extension appended to
    // `out`, which a run reuses from page to page; without an extension the name has no
    // trailing dot.
    void AppendMonthPage(std::string& out, int year, int month) const;
    // LinkTarget appended to `out`.
    void AppendLinkTarget(std::string& out, int year, int month) const;
    // The same for the page of a whole year: "%s%s-%4d.%s".
    void AppendYearPage(std::string& out, int year) const;
    void AppendYearLinkTarget(std::string& out, int year) const;

    static std::string EscapeLinkTarget(const std::string& target);
    // For the front ends' own std::filesystem calls; the engine keeps paths as UTF-8 text.
    static std::filesystem::path FromUtf8(const std::string& text);
    static std::string ToUtf8(const std::filesystem::path& path);

private:
    std::string m_full;
    std::string m_directory;
    std::string m_baseName;
    std::string m_extension;
    // The parts of a page's name around its "-YYYY-MM", which itself never needs escaping.
    std::string m_dotExtension;
    std::string m_escapedBaseName;
    std::string m_escapedDotExtension;
    char m_yearFill;
};

}  // namespace quarnel
