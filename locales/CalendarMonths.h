#pragma once

#include "calendar/MonthSource.h"
#include "locales/LocaleTag.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarnel {

// The months of one of ICU's calendar systems in one language: where each begins and ends,
// its number in its year, its CLDR name and the heading CLDR's year-and-month pattern of that
// calendar writes (the era where the calendar has one). Years are the calendar's own,
// counted on across eras (ICU's extended year: the Gregorian year for the Japanese, Buddhist and
// ROC calendars, the cycles' years counted on for the Chinese one). Days before the Gregorian
// reform are counted in the proleptic Gregorian calendar, as the engine counts them.
class CCalendarMonths : public IMonthSource {
public:
    // A month as a list offers it: its name, and a key that stands for the same month in
    // every year (ICU's month and whether it is a leap month), by which a choice is kept
    // when the year changes.
    struct CMonthChoice {
        std::string name;
        int key = 0;
    };

    // `calendar`: one of Names(), or "locale" for the language's own calendar. Nothing for a
    // name ICU does not know.
    static std::unique_ptr<CCalendarMonths> Make(const CLocaleTag& tag, std::string_view calendar);
    ~CCalendarMonths() override;

    // The calendars ICU knows, as `--calendar` takes them: "gregorian", "persian", "hebrew"…
    static const std::vector<std::string>& Names();
    // CLDR's name of the calendar `name` in the language `tag` as a list item shows it, its
    // first letter a capital ("Calendrier persan"); the name itself where CLDR has none.
    static std::string DisplayName(std::string_view name, const CLocaleTag& tag);
    // The calendar "locale" stands for in the language `tag`: "persian" for "fa".
    static std::string LocaleDefault(const CLocaleTag& tag);

    // ICU's name of the calendar in use: never "locale".
    const std::string& Type() const { return m_type; }

    CMonthSpan MonthAt(long long place) const override;
    long MonthsBetween(long long first, long long last) const override;

    // The number of months of `year`, leap months counted: 13 in a leap year of the Hebrew
    // calendar. 0 for a year outside the engine's days.
    int MonthsInYear(int year) const;
    // The months of `year` in their order, leap months counted; none for a year outside the
    // engine's days.
    std::vector<CMonthChoice> YearMonths(int year) const;
    // The first and the last year whose every month lies in the engine's days, 1 January 100
    // to 31 December 9999: the years a range may name.
    std::pair<int, int> WholeYears() const;
    // The first day of month `number` (from 1) of `year`; nothing for a month the year does
    // not have or one outside the engine's days.
    std::optional<long long> FirstPlace(int year, int number) const;

    // Works the months from the one that holds `first` to the one that holds `last` out on a
    // thread of its own, a few years ahead of the months read, so that ICU's arithmetic runs
    // while the pages are written; the months read are the same as without it. It ends at
    // StopReadingAhead, at the next ReadAhead or with the source. Where no thread can be
    // started the months are worked out as they are read.
    void ReadAhead(long long first, long long last);
    void StopReadingAhead();
    // Whether this calendar's months and those of `other` may be worked out on two threads
    // at once with the same results as on one: ICU before 75 keeps the Chinese calendar's
    // new years where the Dangi calendar reads them too (ICU-9972), so that which of the two
    // asks first changes the other's months.
    bool WorksBeside(const CCalendarMonths& other) const;

private:
    struct CIcu;  // keeps ICU's headers out of the locale layer's users
    struct CYear;
    struct CHandedYear;
    class CAhead;
    CCalendarMonths(std::unique_ptr<CIcu> icu, std::string type);
    // The year `year` as worked out or kept; null outside the engine's days. It holds until
    // the next question.
    const CYear* YearOf(int year, bool texts) const;
    // The months from the one holding `first` to the one holding `last` as the first and last
    // years and the years' lengths or numbers between tell them; nothing where ICU's years
    // do not meet.
    std::optional<long> MonthsByYears(long long first, long long last) const;

    std::unique_ptr<CIcu> m_icu;
    std::string m_type;
    // Declared last, so that its thread ends before the rest goes.
    std::unique_ptr<CAhead> m_ahead;
};

}  // namespace quarnel
