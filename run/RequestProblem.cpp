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

namespace {

// An address the index can link to and a webcal:// link can be made of: http or https, a
// host after it, and no character that a URL must not hold as it is (spaces, quotes, angle
// brackets, controls), which would also end the link's attribute.
bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' ||
            c == '\\' || c == '`') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<CRequestProblem> JudgeRequest(const CRunRequest& request) {
    using Kind = CRequestProblem::Kind;
    const CPageStyleTraits& traits = StyleTraits(request.style);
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
    if (request.fragment && !traits.fragments) {
        return CRequestProblem{Kind::FragmentNotWritten, {}};
    }
    if (!request.siteUrl.empty() && !IsWebAddress(request.siteUrl)) {
        return CRequestProblem{Kind::SiteUrlNotWeb, request.siteUrl};
    }
    return std::nullopt;
}

}  // namespace quarnel
