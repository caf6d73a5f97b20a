#pragma once

#include <QString>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <limits>
#include <memory>
#include <string>

namespace quarnel::test {

// ICU asked directly, as the oracle of other calendars' months and their texts: the tests
// compare what the locale layer and the sheets made of ICU with what ICU itself answers.

inline QString IcuString(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

inline icu::Locale IcuLocale(const std::string& tag, const std::string& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    locale.setKeywordValue("calendar", calendar.c_str(), status);
    return locale;
}

// In GMT and, for the Gregorian calendar, without the Julian days before 1582.
inline std::unique_ptr<icu::Calendar> IcuCalendar(const std::string& tag,
                                                  const std::string& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> icu(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), IcuLocale(tag, calendar), status));
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(icu.get())) {
        gregorian->setGregorianChange(-std::numeric_limits<double>::max(), status);
    }
    return icu;
}

// ICU's text of the instant `millis` (GMT) in the calendar: a pattern ("LLLL", the month
// standing alone) or the best pattern of a skeleton ("yMMMM"), capitalised as a heading
// begins where `heading`.
inline QString IcuText(const std::string& tag, const std::string& calendar,
                       const char16_t* skeleton, UDate millis, bool heading) {
    const icu::Locale locale = IcuLocale(tag, calendar);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern = skeleton;
    if (skeleton[0] != u'L') {
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        pattern = generator->getBestPattern(skeleton, status);
    }
    icu::SimpleDateFormat format(pattern, locale, status);
    if (heading) {
        format.setContext(UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    }
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(millis, text);
    return U_SUCCESS(status) ? IcuString(text) : QString();
}

}  // namespace quarnel::test
