/*
 * Finds out from ICU how one language writes Gregorian dates and hands the answers out as plain
 * UTF-8 text and small tables. The constructor sets up a locale and a pattern generator once, and
 * the member functions ask those. A date layout starts as an ICU pattern, taken from the generator
 * for headings or from the locale's full date style, and is split into text and field pieces by
 * formatting sample dates and noting where each field landed. Weekends, weekday names, field names
 * and the list pattern come from ICU directly. Where ICU fails, the answer is an empty or
 * all-false value, not an error.
 */
#include "CldrCalendar.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/fpositer.h>
#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace quarnel {

namespace {

// The tag's locale in the Gregorian calendar: Persian ("fa") or Thai would otherwise count
// their own years and months.
std::optional<icu::Locale> GregorianLocale(const CLocaleTag& tag) {
    // ICU calls return at once when handed a failed status, so one check after both steps covers
    // either of them.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.Text(), status);
    locale.setKeywordValue("calendar", "gregorian", status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return std::nullopt;
    }
    return locale;
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// ICU numbers its fields by pattern letter, so "M" and "MMMM" are both the month here, whether it
// comes out as digits or as a name. A field that maps to nothing ends up as literal text in the
// template.
std::optional<CDateTemplate::Field> FieldOf(int icuField) {
    switch (icuField) {
        case UDAT_YEAR_FIELD:
        case UDAT_EXTENDED_YEAR_FIELD:
            return CDateTemplate::Field::Year;
        case UDAT_MONTH_FIELD:
        case UDAT_STANDALONE_MONTH_FIELD:
            return CDateTemplate::Field::Month;
        case UDAT_DATE_FIELD:
            return CDateTemplate::Field::Day;
        case UDAT_DAY_OF_WEEK_FIELD:
        case UDAT_DOW_LOCAL_FIELD:
        case UDAT_STANDALONE_DAY_FIELD:
            return CDateTemplate::Field::Weekday;
        default:
            return std::nullopt;
    }
}

// One date formatted, with the place of each field in the text.
struct CFormatted {
    icu::UnicodeString text;
    // Half-open range in UTF-16 units of `text`: `end` is the first unit after the field.
    struct CSpan {
        int icuField;
        int begin;
        int end;
    };
    std::vector<CSpan> spans;  // in the order of the text

    // The text of the first field of that kind; empty when the pattern has none.
    icu::UnicodeString FieldText(CDateTemplate::Field field) const {
        for (const CSpan& span : spans) {
            if (FieldOf(span.icuField) == field) {
                // The result borrows the buffer of `text` instead of copying it, so it must be
                // used while this CFormatted lives. The callers below turn it into UTF-8 within
                // the same expression.
                return text.tempSubStringBetween(span.begin, span.end);
            }
        }
        return {};
    }
};

// ICU's formatter of one pattern, which takes the template apart by formatting chosen dates
// and reading where each field went. No pattern is parsed here: ICU's own reading of it,
// quotes and all, is the one that counts.
class CPatternReader {
public:
    CPatternReader(const icu::Locale& locale, const icu::UnicodeString& pattern, bool heading)
        : m_format(pattern, locale, m_status) {
        if (heading) {
            // ICU then writes the pattern's first field with a capital: French "Mai 2026" as a
            // heading, but "mai" inside a full date.
            m_format.setContext(UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, m_status);
        }
        // Must come before the clone below, so that formatter and calendar agree on the zone. In
        // GMT midnight exists on every day, so the machine's own zone cannot move a sample date.
        m_format.setTimeZone(*icu::TimeZone::getGMT());
        if (U_SUCCESS(m_status)) {
            m_calendar.reset(m_format.getCalendar()->clone());
        }
    }

    // Format() uses the calendar unchecked, so this has to be asked first.
    bool Failed() const { return U_FAILURE(m_status) || !m_calendar; }

    // `month` from 1.
    CFormatted Format(int year, int month, int day) {
        CFormatted formatted;
        // Drops the time of day and whatever the previous date left behind, so that only the three
        // fields set next decide the date. ICU counts months from 0.
        m_calendar->clear();
        m_calendar->set(year, month - 1, day);
        icu::FieldPositionIterator positions;
        m_format.format(*m_calendar, formatted.text, &positions, m_status);
        icu::FieldPosition position;
        while (positions.next(position)) {
            formatted.spans.push_back(
                {position.getField(), position.getBeginIndex(), position.getEndIndex()});
        }
        // FieldText() takes the first match and TakenApart() walks from left to right, so both
        // rely on this order.
        std::sort(formatted.spans.begin(), formatted.spans.end(),
                  [](const auto& a, const auto& b) { return a.begin < b.begin; });
        return formatted;
    }

private:
    // Declared before `m_format`, whose initialiser already writes to it.
    UErrorCode m_status = U_ZERO_ERROR;
    icu::SimpleDateFormat m_format;
    std::unique_ptr<icu::Calendar> m_calendar;
};

// Builds the pieces from one sample date, then the tables of month, weekday and day texts from
// further dates. A kind of field the pattern lacks leaves its table empty. The year's digits are
// counted in code points, as some scripts' digits take two UTF-16 units, and the count is at least
// 1 even without a year.
CDateTemplate TakenApart(const icu::Locale& locale, const icu::UnicodeString& pattern,
                         bool heading) {
    CPatternReader reader(locale, pattern, heading);
    if (reader.Failed()) {
        return {};
    }
    CDateTemplate result;
    // Fields the template does not know (an era, say) stay as the text of this date: the
    // pages' dates all lie in the same era.
    const CFormatted sample = reader.Format(2026, 5, 5);
    // End of the text already turned into pieces. "Tuesday, May 5, 2026" has fields at 0-7, 9-12,
    // 13-14 and 16-20, which gives Weekday, ", ", Month, " ", Day, ", ", Year.
    int at = 0;
    const auto appendText = [&result](const icu::UnicodeString& text) {
        if (text.isEmpty()) {
            return;
        }
        // Neighbouring texts are joined, so two Text pieces never follow each other: in "2026 AD"
        // the space and the unknown era become the single piece " AD".
        if (result.pieces.empty() || result.pieces.back().field != CDateTemplate::Field::Text) {
            result.pieces.push_back({CDateTemplate::Field::Text, {}});
        }
        result.pieces.back().text += Utf8(text);
    };
    for (const CFormatted::CSpan& span : sample.spans) {
        // A field that begins inside one already taken would repeat its text.
        if (span.begin < at) {
            continue;
        }
        appendText(sample.text.tempSubStringBetween(at, span.begin));
        if (const auto field = FieldOf(span.icuField)) {
            result.pieces.push_back({*field, {}});
        } else {
            appendText(sample.text.tempSubStringBetween(span.begin, span.end));
        }
        at = span.end;
    }
    // What follows the last field, or the whole text if the pattern has no fields.
    appendText(sample.text.tempSubStringBetween(at));
    for (int month = 1; month <= 12; ++month) {
        result.months[static_cast<std::size_t>(month - 1)] =
            Utf8(reader.Format(2026, month, 1).FieldText(CDateTemplate::Field::Month));
    }
    // 4 January 2026 was a Sunday.
    for (int day = 0; day < 7; ++day) {
        result.weekdays[static_cast<std::size_t>(day)] =
            Utf8(reader.Format(2026, 1, 4 + day).FieldText(CDateTemplate::Field::Weekday));
    }
    // January has all 31 days. The texts keep the pattern's padding and the locale's digits.
    for (int day = 1; day <= 31; ++day) {
        result.days[static_cast<std::size_t>(day - 1)] =
            Utf8(reader.Format(2026, 1, day).FieldText(CDateTemplate::Field::Day));
    }
    // A pattern that pads the year shows the year 5 in as many digits as it pads to.
    result.yearDigits =
        std::max(1, reader.Format(5, 1, 1).FieldText(CDateTemplate::Field::Year).countChar32());
    return result;
}

}  // namespace

// ICU's view of one locale: the locale in the Gregorian calendar and its pattern generator,
// made once for all the answers; both null where ICU cannot make them.
struct CCldrCalendar::CIcu {
    std::optional<icu::Locale> locale;
    std::unique_ptr<icu::DateTimePatternGenerator> generator;

    // The skeleton only says which fields are wanted; the generator picks the language's order and
    // separators, so "yMMMM" becomes "MMMM y" in English.
    CDateTemplate FromSkeleton(const char16_t* skeleton, bool heading) const {
        if (!generator) {
            return {};
        }
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
        if (U_FAILURE(status)) {
            return {};
        }
        // The constructor makes a generator only once the locale is set, so the check on
        // `generator` covers this dereference too.
        return TakenApart(*locale, pattern, heading);
    }
};

CCldrCalendar::CCldrCalendar(const CLocaleTag& tag) : m_icu(std::make_unique<CIcu>()) {
    m_icu->locale = GregorianLocale(tag);
    if (!m_icu->locale) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    m_icu->generator.reset(icu::DateTimePatternGenerator::createInstance(*m_icu->locale, status));
    if (U_FAILURE(status)) {
        // A null generator is the sign of failure the other methods test. The locale stays, so the
        // answers that need only the locale still work.
        m_icu->generator.reset();
    }
}

// Defined here because CIcu is a complete type only in this file, and deleting it needs that.
CCldrCalendar::~CCldrCalendar() = default;

CDateTemplate CCldrCalendar::MonthHeading() const {
    return m_icu->FromSkeleton(u"yMMMM", true);
}

CDateTemplate CCldrCalendar::YearHeading() const {
    // Even a lone year can carry text: Japanese gives the year followed by "年".
    return m_icu->FromSkeleton(u"y", true);
}

CDateTemplate CCldrCalendar::FullDate() const {
    if (!m_icu->locale) {
        return {};
    }
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kFull, *m_icu->locale));
    // The cast yields null both when ICU made no format and when it made one that has no pattern
    // to read.
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr) {
        return {};
    }
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return TakenApart(*m_icu->locale, pattern, false);
}

// Index 0 is Sunday, as in the weekday tables. The locale's region decides: for Egypt, Friday and
// Saturday set indexes 5 and 6. A day ICU reports as only partly weekend stays false.
std::array<bool, 7> CCldrCalendar::WeekendDays() const {
    std::array<bool, 7> weekend{};
    if (!m_icu->locale) {
        return weekend;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(*m_icu->locale, status));
    if (U_FAILURE(status)) {
        return weekend;
    }
    for (int day = 0; day < 7; ++day) {
        const auto icuDay = static_cast<UCalendarDaysOfWeek>(UCAL_SUNDAY + day);
        weekend[static_cast<std::size_t>(day)] =
            calendar->getDayOfWeekType(icuDay, status) == UCAL_WEEKEND;
    }
    // Checked once after the loop, since a failed status carries through the later calls. A fresh
    // array is returned so that no half-filled answer gets out.
    if (U_FAILURE(status)) {
        return {};
    }
    return weekend;
}

CCldrCalendar::CFieldNames CCldrCalendar::WeekFieldNames() const {
    if (!m_icu->generator) {
        return {};
    }
    const auto name = [this](UDateTimePGDisplayWidth width) {
        return Utf8(m_icu->generator->getFieldDisplayName(UDATPG_WEEK_OF_YEAR_FIELD, width));
    };
    // Matched to the members of CFieldNames by position, so the two orders must change together.
    return {name(UDATPG_ABBREVIATED), name(UDATPG_WIDE), name(UDATPG_NARROW)};
}

namespace {

// ICU counts the weekdays from UCAL_SUNDAY (1) to UCAL_SATURDAY (7).
std::array<std::string, 7> StandaloneWeekdays(const std::optional<icu::Locale>& locale,
                                              icu::DateFormatSymbols::DtWidthType width) {
    std::array<std::string, 7> names;
    if (!locale) {
        return names;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(*locale, status);
    if (U_FAILURE(status)) {
        return names;
    }
    int32_t count = 0;
    // The array belongs to `symbols` and is valid only as long as it. Its entry 0 is no weekday,
    // hence the shift by UCAL_SUNDAY below: entry 1 goes to index 0.
    const icu::UnicodeString* weekdays =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
    for (int32_t day = UCAL_SUNDAY; day <= UCAL_SATURDAY && day < count; ++day) {
        names[static_cast<std::size_t>(day - UCAL_SUNDAY)] = Utf8(weekdays[day]);
    }
    return names;
}

}  // namespace

std::array<std::string, 7> CCldrCalendar::ShortWeekdayNames() const {
    return StandaloneWeekdays(m_icu->locale, icu::DateFormatSymbols::SHORT);
}

std::array<std::string, 7> CCldrCalendar::NarrowWeekdayNames() const {
    return StandaloneWeekdays(m_icu->locale, icu::DateFormatSymbols::NARROW);
}

std::string CCldrCalendar::ListOfTwo() const {
    if (!m_icu->locale) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> list(
        icu::ListFormatter::createInstance(*m_icu->locale, status));
    if (U_FAILURE(status) || !list) {
        return {};
    }
    // The placeholders are formatted as if they were the two items, which yields the language's
    // own joining pattern, "{0} and {1}" in English, ready for real texts to be put in.
    const std::array<icu::UnicodeString, 2> places = {u"{0}", u"{1}"};
    icu::UnicodeString text;
    list->format(places.data(), static_cast<int32_t>(places.size()), text, status);
    return U_SUCCESS(status) ? Utf8(text) : std::string();
}

std::string CCldrCalendar::YearFieldName() const {
    if (!m_icu->generator) {
        return {};
    }
    return Utf8(m_icu->generator->getFieldDisplayName(UDATPG_YEAR_FIELD, UDATPG_WIDE));
}

}  // namespace quarnel
