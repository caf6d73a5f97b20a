#include "RequestProblem.h"

#include "calendar/BuiltInLanguage.h"
#include "calendar/PageStyleTraits.h"
#include "events/TimeZone.h"
#include "locales/LocaleTag.h"

namespace quarnel {

std::optional<std::string> RequestLanguageTag(std::string_view given) {
    if (const std::optional<Language> language = BuiltInLanguageOf(given)) {
        return std::string(TagOfLanguage(*language));
    }
    if (const std::optional<CLocaleTag> tag = CLocaleTag::Parse(given)) {
        return tag->Text();
    }
    return std::nullopt;
}

std::optional<CRequestProblem> JudgeRequest(const CRunRequest& request) {
    using Kind = CRequestProblem::Kind;
    const CPageStyleTraits& traits = StyleTraits(DrawnStyle(request));
    if (!traits.anyLanguage && !BuiltInLanguageOf(request.languageTag)) {
        return CRequestProblem{Kind::LanguageNotWritten, request.languageTag};
    }
    if (!traits.localeWeekStart && request.weekStart && request.weekStart->fromLocale) {
        return CRequestProblem{Kind::LocaleWeekStartNotWritten, {}};
    }
    if (traits.anyLanguage && !CLocaleTag::Parse(request.languageTag)) {
        return CRequestProblem{Kind::UnknownLanguage, request.languageTag};
    }
    if (!request.timeZone.empty() && !CTimeZone::Named(request.timeZone)) {
        return CRequestProblem{Kind::UnknownTimeZone, request.timeZone};
    }
    return std::nullopt;
}

}  // namespace quarnel
