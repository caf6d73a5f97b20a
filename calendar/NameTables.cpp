/*
 * Holds the English and French names as constant single-byte tables and builds the UTF-8 locale
 * names for either language from them. BuiltInLocaleNames picks a table through NamesForLanguage,
 * converts each name and derives the short weekday names, then calls AddDateTemplates. That last
 * step copies the converted names into the heading and date patterns, so it must come after both
 * name loops. The tables never change, and the references handed out stay valid for the whole run.
 */
#include "NameTables.h"

#include "BuiltInLanguage.h"

namespace quarnel {

namespace {

constexpr std::string_view kEnglishMonths[12] = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::string_view kEnglishDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Escapes keep the bytes exact whatever encoding this source file is read in.
constexpr std::string_view kFrenchMonths[12] = {"Janvier",
                                                "F\xE9vrier",
                                                "Mars",
                                                "Avril",
                                                "Mai",
                                                "Juin",
                                                "Juillet",
                                                "Ao\xFBt",
                                                "Septembre",
                                                "Octobre",
                                                "Novembre",
                                                "D\xE9"
                                                "cembre"};
constexpr std::string_view kFrenchDays[7] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                             "Jeudi",    "Vendredi", "Samedi"};

// Each table only points at the arrays above, so those need static storage, which constants at
// namespace scope have; pointers to local arrays would dangle.
constexpr CNameTables kEnglish{kEnglishMonths, kEnglishDays};
constexpr CNameTables kFrench{kFrenchMonths, kFrenchDays};

}  // namespace

const CNameTables& EnglishNames() {
    return kEnglish;
}

const CNameTables& FrenchNames() {
    return kFrench;
}

namespace {

// The names hold only Latin-1 letters, each one character of the same value.
std::string Utf8FromLatin1(std::string_view text) {
    // A byte from 0x80 up becomes two: the top two bits go into the lead byte and the low six into
    // the continuation. For 0xE9, 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
    std::string utf8;
    for (const char c : text) {
        // Where char is signed, 0xE9 would be negative, pass the test below as ASCII and be copied
        // unconverted.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The names begin with an ASCII letter in both languages.
std::string FirstLetterSmall(std::string text) {
    // An empty text, or one that does not begin with an ASCII capital, comes back as it was. Only
    // the first byte changes, so the accented bytes after it stay whole.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

CDateTemplate::CPiece Text(std::string text) {
    return {CDateTemplate::Field::Text, std::move(text)};
}

CDateTemplate::CPiece Field(CDateTemplate::Field field) {
    return {field, {}};
}

// The month heading, the year heading and the full date as CLDR writes them in English
// ("May 2026", "Tuesday, May 5, 2026") and French ("Mai 2026", "mardi 5 mai 2026").
void AddDateTemplates(CLocaleNames& names, Language language) {
    using F = CDateTemplate::Field;
    // Every language but English takes the French forms, the same split that NamesForLanguage
    // makes.
    const bool english = language == Language::English;
    names.monthHeading.pieces = {Field(F::Month), Text(" "), Field(F::Year)};
    // The heading begins with its month and keeps the capital, while the full date gets its own
    // copies below, which French makes small.
    names.monthHeading.months = names.monthNames;
    names.yearHeading.pieces = {Field(F::Year)};
    CDateTemplate& full = names.fullDate;
    if (english) {
        full.pieces = {Field(F::Weekday), Text(", "), Field(F::Month), Text(" "),
                       Field(F::Day),     Text(", "), Field(F::Year)};
    } else {
        full.pieces = {Field(F::Weekday), Text(" "), Field(F::Day), Text(" "),
                       Field(F::Month),   Text(" "), Field(F::Year)};
    }
    for (std::size_t month = 0; month < full.months.size(); ++month) {
        full.months[month] =
            english ? names.monthNames[month] : FirstLetterSmall(names.monthNames[month]);
    }
    for (std::size_t day = 0; day < full.weekdays.size(); ++day) {
        full.weekdays[day] = english ? names.dayNames[day] : FirstLetterSmall(names.dayNames[day]);
    }
    // Entry 0 is day 1, and the numbers carry no leading zero.
    for (std::size_t day = 0; day < full.days.size(); ++day) {
        full.days[day] = std::to_string(day + 1);
    }
    names.weekShortName = english ? "Wk." : "Sem.";
    names.weekName = english ? "Week" : "Semaine";
    // The literal is split because a hex escape takes in every hex digit that follows: an "e"
    // right after \xA9 would join it as 0xA9E, too large for a char. December in the French table
    // is split for the same reason.
    names.yearName = english ? "Year"
                             : "Ann\xC3\xA9"
                               "e";
    names.weekNarrowName = english ? "Wk" : "Sem.";
    names.listOfTwo = english ? "{0} and {1}" : "{0} et {1}";
}

}  // namespace

CLocaleNames BuiltInLocaleNames(Language language) {
    const CNameTables& tables = NamesForLanguage(language);
    CLocaleNames names;
    names.languageTag = TagOfLanguage(language);
    names.firstWeekday = language == Language::English ? Weekday::Sunday : Weekday::Monday;
    for (std::size_t month = 0; month < names.monthNames.size(); ++month) {
        names.monthNames[month] = Utf8FromLatin1(tables.m_monthNames[month]);
    }
    for (std::size_t day = 0; day < names.dayNames.size(); ++day) {
        names.dayNames[day] = Utf8FromLatin1(tables.m_dayNames[day]);
        // The cut counts bytes, not letters; it is right here because the weekday names of both
        // tables are plain ASCII, so "Dimanche" gives "Dim". An accented name could be cut inside
        // a character.
        names.shortDayNames[day] = names.dayNames[day].substr(0, 3);
    }
    for (std::size_t digit = 0; digit < names.digits.size(); ++digit) {
        names.digits[digit] = std::string(1, static_cast<char>('0' + digit));
    }
    names.weekend[static_cast<std::size_t>(WeekdayIndex(Weekday::Saturday))] = true;
    names.weekend[static_cast<std::size_t>(WeekdayIndex(Weekday::Sunday))] = true;
    AddDateTemplates(names, language);
    return names;
}

const CNameTables& NamesForLanguage(Language language) {
    return language == Language::English ? kEnglish : kFrench;
}

}  // namespace quarnel
