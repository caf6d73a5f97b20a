#pragma once

#include <QLocale>

#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// A language tag whose locale Qt's CLDR data holds: a language, and optionally a script and a
// territory, each of which the locale keeps. QLocale itself falls back without a word ("xx"
// gives the C locale, "de-JP" German in Germany), so the tag is judged here before use.
class CLocaleTag {
public:
    // Reads "language[-Script][-TERRITORY]", the parts apart by '-' or '_', in any case: a
    // language of 2 or 3 letters, a script of 4 letters, a territory of 2 letters or 3 digits.
    // Nothing for text of another form, a code Qt does not know, a locale Qt has no names for,
    // or a script or territory that the locale would replace by another.
    static std::optional<CLocaleTag> Parse(std::string_view text);

    // The tag in its normal form, as the page's lang attribute: "pt-BR" for "pt_br",
    // "zh-Hant-TW", "he" for the old code "iw". It keeps the parts the user gave, no more.
    const std::string& Text() const { return m_text; }
    const QLocale& Locale() const { return m_locale; }

private:
    CLocaleTag(std::string text, const QLocale& locale);

    std::string m_text;
    QLocale m_locale;
};

}  // namespace quarnel
