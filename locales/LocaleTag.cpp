/*
 * Checks a language tag and turns it into a QLocale with a normal spelling. Parse first sorts the
 * parts by their shape alone, then looks up Qt's code for each, and last compares the locale Qt
 * built with what was asked. Any step that fails ends in nothing, and since the constructor is
 * private, callers get a new tag only through Parse.
 */
#include "LocaleTag.h"

#include <QString>

#include <utility>
#include <vector>

namespace quarnel {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for an empty part as well, so Parse checks the length beside each call.
bool AllOf(std::string_view part, bool (*test)(char)) {
    for (const char c : part) {
        if (!test(c)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to add the last part. Even an empty text gives one empty part, so
    // parts[0] exists; "de--AT" gives an empty middle part, which Parse refuses. The parts are
    // views into the caller's text.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-' || text[i] == '_') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

QString Lower(std::string_view part) {
    return QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size())).toLower();
}

}  // namespace

CLocaleTag::CLocaleTag(std::string text, const QLocale& locale)
    : m_text(std::move(text)), m_locale(locale) {}

std::optional<CLocaleTag> CLocaleTag::Parse(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text);
    if (parts.size() > 3 || parts[0].size() < 2 || parts[0].size() > 3 ||
        !AllOf(parts[0], IsLetter)) {
        return std::nullopt;
    }
    std::string_view script;
    std::string_view territory;
    std::size_t next = 1;
    // The script is optional: in "zh-TW" the second part has two letters, so it is left for the
    // territory test below.
    if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], IsLetter)) {
        script = parts[next++];
    }
    if (next < parts.size() && ((parts[next].size() == 2 && AllOf(parts[next], IsLetter)) ||
                                (parts[next].size() == 3 && AllOf(parts[next], IsDigit)))) {
        territory = parts[next++];
    }
    // A part left over had the wrong shape or came in the wrong order: "de-AT-Latn" takes AT as
    // the territory and stops before Latn.
    if (next != parts.size()) {
        return std::nullopt;
    }

    const QLocale::Language language = QLocale::codeToLanguage(Lower(parts[0]));
    if (language == QLocale::AnyLanguage || language == QLocale::C) {
        return std::nullopt;
    }
    QLocale::Script scriptCode = QLocale::AnyScript;
    if (!script.empty()) {
        QString name = Lower(script);
        name[0] = name[0].toUpper();
        scriptCode = QLocale::codeToScript(name);
        if (scriptCode == QLocale::AnyScript) {
            return std::nullopt;
        }
    }
    QLocale::Territory territoryCode = QLocale::AnyTerritory;
    if (!territory.empty()) {
        territoryCode = QLocale::codeToTerritory(Lower(territory).toUpper());
        if (territoryCode == QLocale::AnyTerritory) {
            return std::nullopt;
        }
    }

    // Only the parts that were given are compared, because QLocale fills in the others itself:
    // "de" may come back with a territory without being refused.
    const QLocale locale(language, scriptCode, territoryCode);
    // Qt lists some languages whose data it lacks; their names would be placeholders ("M01").
    if (locale.language() != language || locale.nativeLanguageName().isEmpty() ||
        (!script.empty() && locale.script() != scriptCode) ||
        (!territory.empty() && locale.territory() != territoryCode)) {
        return std::nullopt;
    }

    // Written from Qt's codes and not from the text, so "PT_br" and "pt-BR" end as the same tag.
    QString normal = QLocale::languageToCode(language);
    if (!script.empty()) {
        normal += u'-' + QLocale::scriptToCode(scriptCode);
    }
    if (!territory.empty()) {
        normal += u'-' + QLocale::territoryToCode(territoryCode);
    }
    return CLocaleTag(normal.toStdString(), locale);
}

}  // namespace quarnel
