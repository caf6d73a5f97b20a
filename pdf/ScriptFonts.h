#pragma once

#include <QFont>
#include <QLocale>
#include <QStringList>

#include <optional>
#include <string>

namespace quarnel {

// The fonts the sheets are drawn in, found through the system's font configuration: first a
// family made for the script of the page's language (the Japanese, Chinese or Korean forms
// of the Han characters differ, so each has its own), then general ones; Qt falls back
// character by character along the list and beyond it. Needs a QGuiApplication.
class CScriptFonts {
public:
    explicit CScriptFonts(const std::string& languageTag);

    QFont Font(double pointSize, bool bold = false) const;
    const QStringList& Families() const { return m_families; }

    // Says, when one of `characters` has no installed font at all, which script lacks one and
    // which Debian package brings it; the sheets are drawn all the same.
    std::optional<std::string> Uncovered(const std::u32string& characters) const;

private:
    QLocale m_locale;
    QStringList m_families;
};

}  // namespace quarnel
