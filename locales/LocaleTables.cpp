/*
 * Gathers a locale's names and conventions into one CLocaleNames, partly from Qt and partly from
 * ICU through CCldrCalendar. The overload for plain text only parses it and passes the tag on, so
 * both give the same result. Names that head a column or begin a label go through
 * CapitalisedAsHeading, while templates, digits and the list pattern are stored as they come.
 * Weekday tables count from 0 for Sunday, so Qt's day numbers pass through EngineWeekday first.
 */
#include "LocaleTables.h"

#include "calendar/Weekday.h"
#include "locales/CldrCalendar.h"
#include "locales/HeadingCase.h"

#include <QString>

#include <cstddef>

namespace quarnel {

namespace {

// Qt counts weekdays from 1 (Monday) to 7 (Sunday): so many days after a Sunday.
std::size_t EngineWeekday(int qtWeekday) {
    // Qt's Monday, 1, gives index 1, and its Sunday, 7, comes round to 0, so the result fits the
    // tables of seven.
    return static_cast<std::size_t>(WeekdayIndex(WeekdayAfter(Weekday::Sunday, qtWeekday)));
}

}  // namespace

CLocaleNames LocaleNamesFor(const CLocaleTag& tag) {
    const QLocale& locale = tag.Locale();
    CLocaleNames names;
    names.languageTag = tag.Text();
    names.rightToLeft = locale.textDirection() == Qt::RightToLeft;
    names.firstWeekday = static_cast<Weekday>(EngineWeekday(locale.firstDayOfWeek()));
    for (int month = 1; month <= 12; ++month) {
        const QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
        names.monthNames[static_cast<std::size_t>(month - 1)] =
            CapitalisedAsHeading(name, locale).toStdString();
    }
    // The weekday names head the table's columns: the stand-alone forms, as headings.
    for (int day = 1; day <= 7; ++day) {
        const std::size_t index = EngineWeekday(day);
        names.dayNames[index] =
            CapitalisedAsHeading(locale.standaloneDayName(day, QLocale::LongFormat), locale)
                .toStdString();
        names.shortDayNames[index] =
            CapitalisedAsHeading(locale.standaloneDayName(day, QLocale::ShortFormat), locale)
                .toStdString();
    }
    // Each digit is a text of its own because one outside ASCII takes several bytes in UTF-8.
    for (int digit = 0; digit <= 9; ++digit) {
        names.digits[static_cast<std::size_t>(digit)] = locale.toString(digit).toStdString();
    }
    const CCldrCalendar cldr(tag);
    names.weekend = cldr.WeekendDays();
    names.monthHeading = cldr.MonthHeading();
    names.yearHeading = cldr.YearHeading();
    names.fullDate = cldr.FullDate();
    // It begins the up link's accessible name, as a heading's first word.
    names.yearName =
        CapitalisedAsHeading(QString::fromStdString(cldr.YearFieldName()), locale).toStdString();
    // The week column's header heads a column as the weekday names do.
    const CCldrCalendar::CFieldNames week = cldr.WeekFieldNames();
    // A name ICU does not have stays empty through the capitalising, so that
    // CMonthPainter::PaintWeekHeader can tell it is missing and take another.
    names.weekShortName =
        CapitalisedAsHeading(QString::fromStdString(week.shortName), locale).toStdString();
    names.weekName = CapitalisedAsHeading(QString::fromStdString(week.name), locale).toStdString();
    names.weekNarrowName =
        CapitalisedAsHeading(QString::fromStdString(week.narrowName), locale).toStdString();
    names.listOfTwo = cldr.ListOfTwo();
    const auto heading = [&locale](const std::string& name) {
        return CapitalisedAsHeading(QString::fromStdString(name), locale).toStdString();
    };
    const std::array<std::string, 7> shorter = cldr.ShortWeekdayNames();
    const std::array<std::string, 7> narrow = cldr.NarrowWeekdayNames();
    // One index serves both sets, as CCldrCalendar already counts from Sunday. An empty name stays
    // empty, and CMonthPainter::DayNamesFitting passes over a set that lacks even one.
    for (std::size_t day = 0; day < shorter.size(); ++day) {
        names.shorterDayNames[day] = heading(shorter[day]);
        names.narrowDayNames[day] = heading(narrow[day]);
    }
    return names;
}

std::optional<CLocaleNames> LocaleNamesFor(std::string_view tag) {
    const std::optional<CLocaleTag> parsed = CLocaleTag::Parse(tag);
    if (!parsed) {
        return std::nullopt;
    }
    return LocaleNamesFor(*parsed);
}

}  // namespace quarnel
