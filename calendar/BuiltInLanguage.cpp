/*
 * Turns a built-in language into its tag and back; the reverse lookup compares with the forward
 * one's results, so each tag is spelled once.
 */
#include "BuiltInLanguage.h"

#include "AsciiWord.h"

namespace quarnel {

std::string_view TagOfLanguage(Language language) {
    return language == Language::English ? "en" : "fr";
}

std::optional<Language> BuiltInLanguageOf(std::string_view tag) {
    for (const Language language : {Language::English, Language::French}) {
        if (SameWordIgnoringCase(tag, TagOfLanguage(language))) {
            return language;
        }
    }
    return std::nullopt;
}

}  // namespace quarnel
