#include "CalendarMonths.h"

#include "calendar/CivilDays.h"
#include "calendar/Date.h"

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <tuple>

namespace quarnel {

namespace {

constexpr double kMillisPerDay = 86400000.0;
constexpr long long kFirstPlace = DaysFromCivil(CDate::kFirstYear, 1, 1);
constexpr long long kLastPlace = DaysFromCivil(CDate::kLastYear, 12, 31);

// The years kept once worked out: a run over a few centuries asks ICU for each month once,
// however often it reads the months (to count them, to write them, for the index), while a
// longer run holds no more than these and works the rest out again. A year is under 1 KB.
constexpr std::size_t kYearsKept = 1000;

// The years a reading ahead works out before the months read catch up: enough that the pages
// of a year never wait while the thread works out the next, and little to hold.
constexpr std::size_t kYearsAhead = 8;

// The calendars whose years have 12 months or, with a leap month, 13. Twelve new moons are at
// most 357 days, thirteen at least 380, and a Hebrew year is 353 to 355 days long or 383 to
// 385, so that a year's length tells its months.
constexpr long long kLongestCommonYear = 370;

bool CountsByLength(const std::string& type) {
    return type == "chinese" || type == "dangi" || type == "hebrew";
}

// ICU counts milliseconds from 1 January 1970 in the zone of its calendar, which is GMT
// here, so a day's midnight is a whole number of days.
UDate MillisOf(long long place) {
    return static_cast<double>(place + detail::kEpochShift) * kMillisPerDay;
}

long long PlaceOf(UDate millis) {
    return static_cast<long long>(std::floor(millis / kMillisPerDay)) - detail::kEpochShift;
}

bool InRange(long long place) {
    return place >= kFirstPlace && place <= kLastPlace;
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::unique_ptr<icu::SimpleDateFormat> FormatOf(const icu::Locale& locale,
                                                const icu::UnicodeString& pattern, bool heading) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (heading) {
        format->setContext(UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    }
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

std::unique_ptr<icu::SimpleDateFormat> FormatOfSkeleton(const icu::Locale& locale,
                                                        icu::DateTimePatternGenerator* generator,
                                                        const char16_t* skeleton) {
    if (generator == nullptr) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    return U_SUCCESS(status) ? FormatOf(locale, pattern, true) : nullptr;
}

}  // namespace

// One year of the calendar as ICU gives it: its months' first days, each month's ICU fields,
// and, once asked for, the months' names and headings.
struct CCalendarMonths::CYear {
    int year = 0;
    std::vector<long long> starts;          // of the year's months, then of the next year
    std::vector<int> keys;                  // ICU's month times 2, plus 1 for a leap month
    bool texts = false;                     // names and headings below worked out
    std::vector<const std::string*> names;  // into the calendar's names
    std::vector<std::string> headings;
    std::string yearHeading;

    int Months() const { return static_cast<int>(starts.size()) - 1; }
    long MonthIndex(long long place) const { return static_cast<long>(MonthOf(place)); }
    // The index of the month that holds `place`, which lies in the year.
    std::size_t MonthOf(long long place) const {
        return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), place) -
                                        starts.begin() - 1);
    }
};

// A year worked out on the thread that reads ahead, with its months' names as texts of its own:
// the taker puts them among its names.
struct CCalendarMonths::CHandedYear {
    CYear year;
    std::vector<std::string> names;
};

// ICU's calendar of that system in GMT, its formats for the month's texts (made when a text
// is first wanted: judging a range needs none), the years worked out, and the months' names.
// Its thread alone uses it.
struct CCalendarMonths::CIcu {
    icu::Locale locale;
    std::unique_ptr<icu::Calendar> calendar;
    bool formatsMade = false;
    std::unique_ptr<icu::SimpleDateFormat> nameFormat;
    std::unique_ptr<icu::SimpleDateFormat> headingFormat;
    std::unique_ptr<icu::SimpleDateFormat> yearFormat;
    // By their first days; `latest` is the last year worked out when no more are kept.
    std::map<long long, CYear> years;
    CYear latest;
    // The day the calendar stands at with its fields worked out: where the months of a year
    // were stepped through, a day of the next year's first month.
    std::optional<long long> standsAt;
    // A name depends on ICU's month, whether it is a leap month, and the months of its year
    // ("Adar" of a common Hebrew year, "Adar II" of a leap one), so each is formatted once.
    std::map<std::tuple<int, int>, std::string> names;
    // The years a thread works out ahead of the months read; null without one.
    CAhead* ahead = nullptr;

    void MakeFormats() {
        formatsMade = true;
        UErrorCode status = U_ZERO_ERROR;
        nameFormat = FormatOf(locale, u"LLLL", false);
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_SUCCESS(status)) {
            headingFormat = FormatOfSkeleton(locale, generator.get(), u"yMMMM");
            yearFormat = FormatOfSkeleton(locale, generator.get(), u"y");
        }
    }

    // The day the calendar stands at in `format`; its fields are worked out once for all the
    // formats of one day, which is most of their cost in the lunisolar calendars.
    std::string Format(icu::SimpleDateFormat* format) {
        if (format == nullptr) {
            return {};
        }
        icu::UnicodeString text;
        icu::FieldPosition position;
        format->format(*calendar, text, position);
        return Utf8(text);
    }

    void MoveTo(long long place, UErrorCode& status) {
        if (standsAt != place) {
            calendar->setTime(MillisOf(place), status);
            standsAt = place;
        }
    }

    // The year holding `place`, its texts too when `texts`; null where ICU fails. A year
    // not kept is taken from the reading ahead where it is to come from there and `ahead`
    // is asked; else it is worked out here. The pointer holds until the next call.
    const CYear* YearAt(long long place, bool texts, bool fromAhead = true) {
        auto kept = years.upper_bound(place);
        if (kept != years.begin()) {
            --kept;
            if (place < kept->second.starts.back() && (kept->second.texts || !texts)) {
                return &kept->second;
            }
        }
        if (!latest.starts.empty() && place >= latest.starts.front() &&
            place < latest.starts.back() && (latest.texts || !texts)) {
            return &latest;
        }
        if (fromAhead && ahead != nullptr) {
            if (const CYear* handed = TakeAhead(place)) {
                return handed;
            }
        }
        CYear year;
        return WorkOut(place, texts, year) ? Keep(std::move(year)) : nullptr;
    }

    // The year holding `place` stepped through into `year`. An ICU whose stepping disagrees
    // with its own day of the year places nothing.
    bool WorkOut(long long place, bool texts, CYear& year) {
        return Step(place, texts, year) && place >= year.starts.front() &&
               place < year.starts.back();
    }

    const CYear* Keep(CYear year) {
        if (years.size() < kYearsKept || years.contains(year.starts.front())) {
            CYear& slot = years[year.starts.front()];
            slot = std::move(year);
            return &slot;
        }
        latest = std::move(year);
        return &latest;
    }

    // The years handed over up to the one holding `place`, each kept; null where the reading
    // ahead does not come to `place` or has ended before it.
    const CYear* TakeAhead(long long place);

    // The first day of the year after the one that begins on `start`, from one working out of
    // the fields: no year of the calendars counted by length is longer than 400 days nor two
    // of them together shorter, so that the day 400 days after `start` lies in the next year.
    std::optional<long long> NextYear(long long start) {
        UErrorCode status = U_ZERO_ERROR;
        const long long probe = start + 400;
        MoveTo(probe, status);
        const long long next = probe - calendar->get(UCAL_DAY_OF_YEAR, status) + 1;
        if (U_FAILURE(status) || next <= start) {
            standsAt.reset();
            return std::nullopt;
        }
        return next;
    }

    // Steps through the months of the year holding `place`, each month's fields worked out
    // once, on a day 31 days after its first: no month of ICU's calendars is longer, and no
    // two months in a row are as short (a Coptic 13th month of five days stands between months
    // of 30), so that day lies in the next month, whose first day its day of the month gives.
    // ICU thereby skips Adar I in a common Hebrew year and takes a Chinese leap month in its
    // place. Stepping by ICU's month arithmetic instead works each month out about twice.
    bool Step(long long place, bool texts, CYear& year) {
        UErrorCode status = U_ZERO_ERROR;
        if (texts && !formatsMade) {
            MakeFormats();
        }
        // A run going on into the next year finds the calendar in that year's first month.
        long long at = place;
        if (!standsAt || *standsAt - calendar->get(UCAL_DAY_OF_MONTH, status) + 1 != place) {
            MoveTo(place, status);
        } else {
            at = *standsAt;
        }
        year.year = calendar->get(UCAL_EXTENDED_YEAR, status);
        const long long first = at - calendar->get(UCAL_DAY_OF_YEAR, status) + 1;
        if (at - calendar->get(UCAL_DAY_OF_MONTH, status) + 1 != first) {
            MoveTo(first, status);
        }
        year.texts = texts;
        long long start = first;
        // No calendar of ICU has more than 13 months; the bound only stops a failing ICU.
        for (int month = 0; month < 14 && U_SUCCESS(status); ++month) {
            year.starts.push_back(start);
            if (month > 0 && calendar->get(UCAL_EXTENDED_YEAR, status) != year.year) {
                break;
            }
            year.keys.push_back(calendar->get(UCAL_MONTH, status) * 2 +
                                calendar->get(UCAL_IS_LEAP_MONTH, status));
            // A month's texts do not depend on the day of the month the calendar stands at.
            if (texts) {
                year.headings.push_back(Format(headingFormat.get()));
                if (month == 0) {
                    year.yearHeading = Format(yearFormat.get());
                }
            }
            const long long probe = start + 31;
            MoveTo(probe, status);
            const long long next = probe - calendar->get(UCAL_DAY_OF_MONTH, status) + 1;
            if (next <= start) {
                status = U_INTERNAL_PROGRAM_ERROR;
            }
            start = next;
        }
        if (U_FAILURE(status) || year.starts.size() < 2 || year.keys.size() >= year.starts.size()) {
            standsAt.reset();
            return false;
        }
        if (texts) {
            TakeNames(year);
        }
        return true;
    }

    // The names of the year's months; a name not yet known is formatted on its month's
    // first day, which moves the calendar there.
    void TakeNames(CYear& year) {
        year.names.clear();
        for (std::size_t month = 0; month < year.keys.size(); ++month) {
            const std::tuple key(year.keys[month], year.Months());
            auto name = names.find(key);
            if (name == names.end()) {
                UErrorCode status = U_ZERO_ERROR;
                MoveTo(year.starts[month], status);
                calendar->get(UCAL_MONTH, status);
                name = names.emplace(key, U_SUCCESS(status) ? Format(nameFormat.get()) : "").first;
            }
            year.names.push_back(&name->second);
        }
    }
};

// A thread of its own that works the years out in their order on its own calendar and hands
// them over, each whole with its texts, through a queue of a few years: it waits while the
// queue is full and the taker waits while it is empty. The queue and the two flags are
// shared under the lock; the calendar is the thread's alone until it ends, and the next year
// to come is the taker's alone.
class CCalendarMonths::CAhead {
public:
    // From the year holding `first` to the one holding `last`.
    CAhead(std::unique_ptr<CIcu> icu, long long first, long long last)
        : m_icu(std::move(icu)), m_next(first), m_thread(&CAhead::Run, this, first, last) {}

    ~CAhead() {
        {
            const std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    CAhead(const CAhead&) = delete;
    CAhead& operator=(const CAhead&) = delete;

    // The first day of the next year to be handed over; before the first, the day it holds.
    long long Next() const { return m_next; }

    // The next year, once it is worked out; nothing once the thread has handed over its last
    // or could not work the next one out.
    std::optional<CHandedYear> Take() {
        std::optional<CHandedYear> year;
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_done || !m_years.empty(); });
            if (m_years.empty()) {
                return std::nullopt;
            }
            year.emplace(std::move(m_years.front()));
            m_years.pop_front();
        }
        m_changed.notify_all();
        m_next = year->year.starts.back();
        return year;
    }

private:
    void Run(long long first, long long last) {
        try {
            for (long long place = first;;) {
                std::optional<CHandedYear> handed;
                CYear year;
                if (m_icu->WorkOut(place, true, year)) {
                    handed.emplace();
                    for (const std::string* name : year.names) {
                        handed->names.push_back(*name);
                    }
                    handed->year = std::move(year);
                }
                const bool more = handed && handed->year.starts.back() <= last;
                const long long next = handed ? handed->year.starts.back() : place;
                if (!Hand(std::move(handed), !more) || !more) {
                    return;
                }
                place = next;
            }
        } catch (...) {
            // The months the thread could not work out are worked out as they are read.
            Hand(std::nullopt, true);
        }
    }

    // `year` into the queue once there is room (none where ICU failed), the last one when
    // `last`; false when the thread is to stop.
    bool Hand(std::optional<CHandedYear> year, bool last) {
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_stop || m_years.size() < kYearsAhead; });
            if (m_stop) {
                return false;
            }
            if (year) {
                m_years.push_back(std::move(*year));
            }
            m_done = last;
        }
        m_changed.notify_all();
        return true;
    }

    std::unique_ptr<CIcu> m_icu;
    long long m_next;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<CHandedYear> m_years;
    bool m_done = false;   // the last year is in the queue
    bool m_stop = false;   // the source no longer reads
    std::thread m_thread;  // started last, once the rest stands
};

const CCalendarMonths::CYear* CCalendarMonths::CIcu::TakeAhead(long long place) {
    while (place >= ahead->Next()) {
        std::optional<CHandedYear> handed = ahead->Take();
        if (!handed) {
            return nullptr;
        }
        CYear& year = handed->year;
        const bool holds = place < year.starts.back();
        year.names.clear();
        for (std::size_t month = 0; month < handed->names.size(); ++month) {
            const auto name = names.try_emplace(std::tuple(year.keys[month], year.Months()),
                                                std::move(handed->names[month]));
            year.names.push_back(&name.first->second);
        }
        const CYear* kept = Keep(std::move(year));
        if (holds) {
            return kept;
        }
    }
    return nullptr;
}

const std::vector<std::string>& CCalendarMonths::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::StringEnumeration> values(
            icu::Calendar::getKeywordValuesForLocale("calendar", icu::Locale::getRoot(), false,
                                                     status));
        while (U_SUCCESS(status) && values) {
            const char* name = values->next(nullptr, status);
            if (name == nullptr) {
                break;
            }
            list.emplace_back(name);
        }
        return list;
    }();
    return names;
}

std::string CCalendarMonths::DisplayName(std::string_view name, const CLocaleTag& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale keyed("und");
    keyed.setKeywordValue("calendar", std::string(name).c_str(), status);
    const icu::Locale language = icu::Locale::forLanguageTag(tag.Text(), status);
    std::array<UChar, 160> text{};
    const int32_t length =
        uloc_getDisplayKeywordValue(keyed.getName(), "calendar", language.getName(), text.data(),
                                    static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status) || length <= 0) {
        return std::string(name);
    }
    icu::UnicodeString shown(text.data(), length);
    // CLDR writes the names as they stand within a sentence ("calendrier persan").
    const UChar32 initial = shown.char32At(0);
    shown.replace(0, U16_LENGTH(initial), u_totitle(initial));
    return Utf8(shown);
}

std::string CCalendarMonths::LocaleDefault(const CLocaleTag& tag) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag.Text(), status);
    const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status) || !calendar) {
        return "gregorian";
    }
    return calendar->getType();
}

std::unique_ptr<CCalendarMonths> CCalendarMonths::Make(const CLocaleTag& tag,
                                                       std::string_view calendar) {
    const std::string type = calendar == "locale" ? LocaleDefault(tag) : std::string(calendar);
    const std::vector<std::string>& names = Names();
    if (std::find(names.begin(), names.end(), type) == names.end()) {
        return nullptr;
    }
    auto icu = std::make_unique<CIcu>();
    UErrorCode status = U_ZERO_ERROR;
    icu->locale = icu::Locale::forLanguageTag(tag.Text(), status);
    icu->locale.setKeywordValue("calendar", type.c_str(), status);
    icu->calendar.reset(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu->locale, status));
    if (U_FAILURE(status) || !icu->calendar) {
        return nullptr;
    }
    // The engine's days are proleptic Gregorian; so are the Gregorian-based calendars' here.
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(icu->calendar.get())) {
        gregorian->setGregorianChange(-std::numeric_limits<double>::max(), status);
    }
    return std::unique_ptr<CCalendarMonths>(new CCalendarMonths(std::move(icu), type));
}

CCalendarMonths::CCalendarMonths(std::unique_ptr<CIcu> icu, std::string type)
    : m_icu(std::move(icu)), m_type(std::move(type)) {}

CCalendarMonths::~CCalendarMonths() = default;

void CCalendarMonths::ReadAhead(long long first, long long last) {
    StopReadingAhead();
    auto icu = std::make_unique<CIcu>();
    icu->locale = m_icu->locale;
    icu->calendar.reset(m_icu->calendar->clone());
    if (!icu->calendar) {
        return;
    }
    try {
        m_ahead = std::make_unique<CAhead>(std::move(icu), first, last);
    } catch (const std::system_error&) {
        return;
    }
    m_icu->ahead = m_ahead.get();
}

void CCalendarMonths::StopReadingAhead() {
    m_icu->ahead = nullptr;
    m_ahead.reset();
}

bool CCalendarMonths::WorksBeside(const CCalendarMonths& other) const {
#if U_ICU_VERSION_MAJOR_NUM < 75
    const auto lunar = [](const std::string& type) { return type == "chinese" || type == "dangi"; };
    return m_type == other.m_type || !lunar(m_type) || !lunar(other.m_type);
#else
    (void)other;
    return true;
#endif
}

CMonthSpan CCalendarMonths::MonthAt(long long place) const {
    const CYear* year = m_icu->YearAt(place, true);
    if (year == nullptr) {
        return {};
    }
    const std::size_t month = year->MonthOf(place);
    CMonthSpan span;
    span.firstPlace = year->starts[month];
    span.days = static_cast<int>(year->starts[month + 1] - span.firstPlace);
    span.year = year->year;
    span.number = static_cast<int>(month) + 1;
    span.name = *year->names[month];
    span.heading = year->headings[month];
    span.yearHeading = year->yearHeading;
    return span;
}

// The first year is kept with its texts for the months read next; the last is worked out
// here, not taken from the reading ahead, which would then have to work out every year
// between. Every other calendar of ICU's has as many months in each of its years (12, or 13
// in the Coptic and Ethiopian ones), so that the years between are counted by their numbers.
std::optional<long> CCalendarMonths::MonthsByYears(long long first, long long last) const {
    const CYear* to = m_icu->YearAt(last, false, false);
    if (to == nullptr) {
        return std::nullopt;
    }
    const long long lastStart = to->starts.front();
    const long lastIndex = to->MonthIndex(last);
    const int lastYear = to->year;
    const int lastMonths = to->Months();
    const CYear* from = m_icu->YearAt(first, true);
    if (from == nullptr) {
        return std::nullopt;
    }
    const long firstIndex = from->MonthIndex(first);
    if (from->starts.front() == lastStart) {
        return lastIndex - firstIndex + 1;
    }
    long count = from->Months() - firstIndex;
    if (!CountsByLength(m_type)) {
        if (from->Months() != lastMonths || lastYear <= from->year) {
            return std::nullopt;
        }
        return count + static_cast<long>(lastYear - from->year - 1) * lastMonths + lastIndex + 1;
    }
    long long start = from->starts.back();
    while (start < lastStart) {
        const std::optional<long long> next = m_icu->NextYear(start);
        if (!next) {
            return std::nullopt;
        }
        count += *next - start > kLongestCommonYear ? 13 : 12;
        start = *next;
    }
    if (start != lastStart) {
        return std::nullopt;
    }
    return count + lastIndex + 1;
}

// From the years' first days and numbers; year by year from the months' first days where
// ICU's years do not meet, without their texts and apart from the reading ahead, which works
// out the texts meanwhile.
long CCalendarMonths::MonthsBetween(long long first, long long last) const {
    if (const std::optional<long> counted = MonthsByYears(first, last)) {
        return *counted;
    }
    long count = 0;
    long long place = first;
    while (place <= last) {
        const CYear* year = m_icu->YearAt(place, false, false);
        if (year == nullptr) {
            break;
        }
        const std::vector<long long>& starts = year->starts;
        // The months of this year that begin after the one holding `place` and by `last`.
        const auto from = std::upper_bound(starts.begin(), starts.end(), place);
        const auto to = std::upper_bound(starts.begin(), starts.end() - 1, last);
        count += 1 + std::max<long>(0, static_cast<long>(to - from));
        place = starts.back();
    }
    return count;
}

const CCalendarMonths::CYear* CCalendarMonths::YearOf(int year, bool texts) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::Calendar& calendar = *m_icu->calendar;
    m_icu->standsAt.reset();
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, year);
    calendar.set(UCAL_DAY_OF_YEAR, 1);
    const long long first = PlaceOf(calendar.getTime(status));
    if (U_FAILURE(status) || !InRange(first)) {
        return nullptr;
    }
    const CYear* found = m_icu->YearAt(first, texts, false);
    return found != nullptr && found->year == year ? found : nullptr;
}

std::vector<CCalendarMonths::CMonthChoice> CCalendarMonths::YearMonths(int year) const {
    std::vector<CMonthChoice> months;
    if (const CYear* found = YearOf(year, true)) {
        for (std::size_t month = 0; month < found->keys.size(); ++month) {
            months.push_back({*found->names[month], found->keys[month]});
        }
    }
    return months;
}

int CCalendarMonths::MonthsInYear(int year) const {
    const CYear* found = YearOf(year, false);
    return found != nullptr ? found->Months() : 0;
}

std::optional<long long> CCalendarMonths::FirstPlace(int year, int number) const {
    const CYear* found = YearOf(year, false);
    if (found == nullptr || number < 1 || number > found->Months()) {
        return std::nullopt;
    }
    const auto month = static_cast<std::size_t>(number - 1);
    const long long first = found->starts[month];
    if (!InRange(first) || !InRange(found->starts[month + 1] - 1)) {
        return std::nullopt;
    }
    return first;
}

// The years holding the engine's first and last days, each left out unless the engine holds
// it whole.
std::pair<int, int> CCalendarMonths::WholeYears() const {
    const CYear* first = m_icu->YearAt(kFirstPlace, false, false);
    const int firstYear = first != nullptr ? first->year : 0;
    const CYear* last = m_icu->YearAt(kLastPlace, false, false);
    const int lastYear = last != nullptr ? last->year : 0;
    const int from = firstYear + (FirstPlace(firstYear, 1) ? 0 : 1);
    const int to = lastYear - (FirstPlace(lastYear, MonthsInYear(lastYear)) ? 0 : 1);
    return {from, to};
}

}  // namespace quarnel
