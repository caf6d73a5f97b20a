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
    std::string utf8;
    for (const char c : text) {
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
        names.shortDayNames[day] = names.dayNames[day].substr(0, 3);
    }
    for (std::size_t digit = 0; digit < names.digits.size(); ++digit) {
        names.digits[digit] = std::string(1, static_cast<char>('0' + digit));
    }
    return names;
}

const CNameTables& NamesForLanguage(Language language) {
    return language == Language::English ? kEnglish : kFrench;
}

}  // namespace quarnel
