#include "NameTables.h"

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

const CNameTables& NamesForLanguage(Language language) {
    return language == Language::English ? kEnglish : kFrench;
}

}  // namespace quarnel
