/*
 * Reads the program's arguments into a request, an action and a verbosity, and writes the help,
 * version and bash completion texts. The constructor runs Parse, which walks the arguments once,
 * looks each option up in one table and calls the member its row points to; that member stores the
 * value or returns false. Rules that span several options wait for JudgeTogether, run after the
 * last argument, since --style or --calendar may follow the option it bears on. The first failure
 * leaves its words in m_usageError and ends the reading. Help and completion walk the same table,
 * in its order.
 */
#include "CommandLine.h"

#include "calendar/AsciiWord.h"
#include "calendar/WeekStartText.h"
#include "calendar/YearText.h"
#include "texts/StringTable.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#ifndef QUARNEL_VERSION
#error "QUARNEL_VERSION must name the program's version"
#endif

namespace quarnel {

namespace {

// What ParseMonthText hands to TakeFrom, TakeTo and TakeYear. A missing month is how they tell a
// whole year from a single month, so no default is filled in here.
struct CMonthText {
    int year;
    std::optional<int> month;  // 1 January to 12 December; none when only the year is given
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// No calendar has more months in a year: a leap year of the Hebrew calendar or a Chinese
// year with a leap month has 13.
constexpr int kMostMonths = 13;

constexpr std::string_view kMonthWanted =
    "YEAR-MM or YEAR, a whole-number YEAR and MM from 1 to 12";

std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// YEAR-MM, split at the last dash so that a negative year keeps its sign: "-5-03" is March of
// the year -5; or YEAR alone, "-5" being the year -5. The year is read as the year boxes read
// it; the month has one or two digits, and month 13 is left for the calendar to judge.
// The year box takes no more than kYearTextLength characters; a longer year is refused
// rather than cut short.
std::optional<CMonthText> ParseMonthText(std::string_view text) {
    const std::size_t dash = text.rfind('-');
    // A last dash at place 0 is a sign, so the whole text is the year. In "1998-12" it stands at
    // 4, and in "-5-03" at 2, which leaves "-5" before it.
    if (dash == std::string_view::npos || dash == 0) {
        // ParseYearText drops what follows its first kYearTextLength characters, so without this
        // test a longer number could pass as another year.
        if (text.size() > kYearTextLength) {
            return std::nullopt;
        }
        const std::optional<int> year = ParseYearText(text);
        return year ? std::optional<CMonthText>(CMonthText{*year, std::nullopt}) : std::nullopt;
    }
    if (dash > kYearTextLength) {
        return std::nullopt;
    }
    const std::optional<int> year = ParseYearText(text.substr(0, dash));
    const std::string_view month = text.substr(dash + 1);
    // The tests run left to right: front() and back() need a text that is not empty, and with at
    // most two characters they see every one. "1998-" fails as empty, "1998-123" as too long.
    if (!year || month.empty() || month.size() > 2 || !IsDigit(month.front()) ||
        !IsDigit(month.back())) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : month) {
        number = number * 10 + (c - '0');
    }
    // Takes out "00", which the digit test let through, as well as 14 to 99. 13 passes here,
    // because --calendar may still come later on the line.
    if (number < 1 || number > kMostMonths) {
        return std::nullopt;
    }
    return CMonthText{*year, number};
}

// The word at each place stands for the style at the same place in kStyles, and TakeStyle goes
// from one to the other by index. The static_assert compares lengths only, so a new word must be
// put at the same place in both.
constexpr std::string_view kStyleWords[] = {"classic", "modern"};
constexpr PageStyle kStyles[] = {PageStyle::Classic, PageStyle::Modern};
static_assert(std::size(kStyleWords) == std::size(kStyles));

constexpr std::string_view kFormatWords[] = {"html", "pdf"};
constexpr OutputFormat kFormats[] = {OutputFormat::Html, OutputFormat::Pdf};
static_assert(std::size(kFormatWords) == std::size(kFormats));

// The completion follows this list by itself, but the value, wanted and help texts in the row of
// --private spell the words out and have to be changed with it.
constexpr std::string_view kPrivateWords[] = {"hide", "busy", "show"};
constexpr PrivateEvents kPrivateEvents[] = {PrivateEvents::Hide, PrivateEvents::Busy,
                                            PrivateEvents::Show};
static_assert(std::size(kPrivateWords) == std::size(kPrivateEvents));

}  // namespace

// One row per option: its parsing, its usage errors, its help, the manual page made from the
// help and the shell's completion all come from here. The parsing is our own rather than
// QCommandLineParser's, whose messages, "-h" handling and exit codes differ from the ones
// scripts already rely on, and which would bring Qt into a library the fuzzer drives.
struct CCommandLine::COption {
    std::string_view name;    // "--from"
    char shortName;           // 'v' for -v; '\0' for none
    // Decides more than the help: TakeOption treats a row with an empty value as a flag and
    // refuses any value for it.
    std::string_view value;   // as the help shows it, "YEAR[-MM]"; empty for a flag
    std::string_view wanted;  // what a value must be, as the usage errors say
    std::string_view help;    // its lines in the help, '\n' between them
    // May be null in a row for a flag, as in --help and --version; TakeOption calls it without a
    // test when the row takes a value.
    bool (CCommandLine::*take)(std::string_view value);  // false when the value is refused
    Action action = Action::Generate;                    // Help and Version end the reading
    // Says how the completion finds values and plays no part in the parsing. None on an option
    // that takes a value means that there is nothing to offer.
    ValueKind kind = ValueKind::None;
    // A view of a constant array, not a copy, so the array must live as long as the table does.
    std::span<const std::string_view> words = {};  // with ValueKind::Word
};

// The table is built at the first call and lives until the program ends, so the spans and rows
// that callers hold stay valid. Lookups take the first row that matches, so each name and each
// short letter should stand in it once.
std::span<const CCommandLine::COption> CCommandLine::OptionTable() {
    static constexpr std::string_view kMonth = kMonthWanted;
    static const COption kOptions[] = {
        {"--from", '\0', "YEAR[-MM]", kMonth,
         "first month (default 1998-12), or January of YEAR;\n"
         "years 0 to 99 mean 1900 to 1999, and MM is 1 to 12,\n"
         "with or without a leading zero",
         &CCommandLine::TakeFrom},
        {"--to", '\0', "YEAR[-MM]", kMonth,
         "last month (default 2000-01), or the last month of YEAR\n(December in the Gregorian "
         "calendar)",
         &CCommandLine::TakeTo},
        {"--year", '\0', "YEAR", "a whole-number YEAR",
         "the months of YEAR, as --from YEAR --to YEAR", &CCommandLine::TakeYear},
        {"--style", '\0', "classic|modern", "classic or modern",
         "classic, the pages of 1998 (default), or modern: HTML5\n"
         "in UTF-8, for phones and print, in any language",
         &CCommandLine::TakeStyle, Action::Generate, ValueKind::Word, kStyleWords},
        {"--format", '\0', "html|pdf", "html or pdf",
         "html, the pages (default), or pdf: OUTPUT is one PDF\n"
         "of the range, drawn in the modern style, a month a sheet\n"
         "unless the print options below say otherwise",
         &CCommandLine::TakeFormat, Action::Generate, ValueKind::Word, kFormatWords},
        {"--language", '\0', "TAG", "en, fr or a language tag such as de, pt-BR or ar-EG",
         "language of the month and weekday names (default fr);\n"
         "en or fr, or in the modern style any language tag:\n"
         "de, pl, pt-BR, ar-EG, fa, ja, zh-TW, ...",
         &CCommandLine::TakeLanguage},
        {"--week-start", '\0', "DAY", "a weekday from sunday to saturday, or locale",
         "weekday of the first column, sunday to saturday (default\n"
         "monday); in the modern style also locale, the language's\n"
         "own first day, which is the default there",
         &CCommandLine::TakeWeekStart, Action::Generate, ValueKind::Word, kWeekStartWords},
        {"--calendar", '\0', "NAME", "a calendar name",
         "the calendar system of the months (default gregorian):\n"
         "persian, hebrew, islamic, islamic-umalqura, chinese,\n"
         "japanese, buddhist, ... or locale, the language's own;\n"
         "--from and --to count its years and months, leap\n"
         "months included; modern style or --format pdf",
         &CCommandLine::TakeCalendar},
        {"--second-calendar", '\0', "NAME", "a calendar name",
         "show each day's date in another calendar small under\n"
         "its number; modern style or --format pdf",
         &CCommandLine::TakeSecondCalendar},
        {"--week-numbers",
         '\0',
         {},
         {},
         "a first column with the ISO 8601 week number of each row",
         &CCommandLine::TakeWeekNumbers},
        {"--no-weekdays",
         '\0',
         {},
         {},
         "leave out the row of weekday names",
         &CCommandLine::TakeNoWeekdays},
        {"--one-file",
         '\0',
         {},
         {},
         "write the whole range into OUTPUT itself; an OUTPUT of -\n"
         "writes it to the standard output",
         &CCommandLine::TakeOneFile},
        {"--no-links",
         '\0',
         {},
         {},
         "no links between the month pages",
         &CCommandLine::TakeNoLinks},
        {"--today",
         '\0',
         {},
         {},
         "in the modern style, a small script on each page marks\n"
         "the reader's own date whenever the page is read",
         &CCommandLine::TakeToday},
        {"--year-pages",
         '\0',
         {},
         {},
         "in the modern style, also a page per year beside the\n"
         "month pages, linked to their months and days; in a PDF,\n"
         "a sheet of each year's months ahead of their sheets",
         &CCommandLine::TakeYearPages},
        {"--months-per-sheet", '\0', "N", "1, 2, 3, 4, 6 or 12",
         "in the modern style and in a PDF, the months on each\n"
         "printed sheet: 1 (default), 2, 3, 4, 6 or 12",
         &CCommandLine::TakeMonthsPerSheet},
        {"--paper", '\0', "a4|letter|a3", "a4, letter or a3",
         "in the modern style and in a PDF, the paper printed on\n"
         "(default the one of the language's region: letter or a4)",
         &CCommandLine::TakePaper},
        {"--landscape",
         '\0',
         {},
         {},
         "in the modern style and in a PDF, print on sheets turned\n"
         "sideways",
         &CCommandLine::TakeLandscape},
        {"--settings", '\0', "FILE", "the name of a settings file",
         "take the colour scheme from the settings file FILE\ninstead of your own settings",
         &CCommandLine::TakeSettings, Action::Generate, ValueKind::File},
        {"--events", '\0', "FILE", "the name of an iCalendar file",
         "show the events of the iCalendar file FILE in the day\n"
         "cells; may be given more than once",
         &CCommandLine::TakeEvents, Action::Generate, ValueKind::CalendarFile},
        {"--holidays", '\0', "FILE", "the name of an iCalendar file",
         "the same for a file of holidays: its all-day events\nare shown as holidays",
         &CCommandLine::TakeHolidays, Action::Generate, ValueKind::CalendarFile},
        {"--time-zone", '\0', "NAME", "a time-zone name such as Europe/Paris",
         "time zone of the event times (default the system's)", &CCommandLine::TakeTimeZone,
         Action::Generate, ValueKind::TimeZone},
        {"--private", '\0', "hide|busy|show", "hide, busy or show",
         "what the pages show of events marked private or\n"
         "confidential: nothing (hide, the default), their time\n"
         "without any text (busy), or the events whole (show)",
         &CCommandLine::TakePrivate, Action::Generate, ValueKind::Word, kPrivateWords},
        {"--strict",
         '\0',
         {},
         {},
         "stop with an error at the first line or event of a\n"
         "calendar file that has to be left out, instead of\n"
         "naming it in a warning and writing the pages",
         &CCommandLine::TakeStrict},
        {"--feed",
         '\0',
         {},
         {},
         "also write the events as a feed beside OUTPUT: STEM.ics\n"
         "(iCalendar) and STEM.json (data); the modern index\n"
         "page offers the feed",
         &CCommandLine::TakeFeed},
        {"--site-url", '\0', "URL",
         "the address the pages are published at, such as https://example.org/",
         "where the pages are published: the feed link is absolute\n"
         "and a webcal:// link stands beside it",
         &CCommandLine::TakeSiteUrl},
        {"--fragment",
         '\0',
         {},
         {},
         "modern style, not with --format pdf: the months alone,\n"
         "without the document around them, to include in a page\n"
         "of your own site; their style sheet goes beside them as\n"
         "STEM.css",
         &CCommandLine::TakeFragment},
        {"--open",
         '\0',
         {},
         {},
         "show the written page (one file) or the first month's\npage in your browser",
         &CCommandLine::TakeOpen},
        {"--quiet",
         'q',
         {},
         {},
         "say nothing when the pages are written",
         &CCommandLine::TakeQuiet},
        {"--verbose",
         'v',
         {},
         {},
         "say also how many pages were already up to date and\nleft as they were",
         &CCommandLine::TakeVerbose},
        {"--help", 'h', {}, {}, "show this help and exit", nullptr, Action::Help},
        {"--version", 'V', {}, {}, "show the version and exit", nullptr, Action::Version},
    };
    return kOptions;
}

CCommandLine::CCommandLine(const std::vector<std::string>& arguments) {
    if (!Parse(arguments)) {
        m_action = Action::UsageError;
    }
}

bool CCommandLine::Parse(const std::vector<std::string>& arguments) {
    // Set by the first "--". What follows is OUTPUT even with a dash in front, so "-- --from"
    // names a file called --from.
    bool optionsEnded = false;
    // The first argument not yet read. TakeOption gets it by reference and moves it past a value
    // given as an argument of its own, so that the loop does not read the value again as an option
    // or OUTPUT.
    std::size_t next = 0;
    while (next < arguments.size()) {
        const std::string& argument = arguments[next++];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is OUTPUT: the standard output.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            if (!TakeOutput(argument)) {
                return false;
            }
            continue;
        }
        if (!argument.starts_with("--")) {
            if (!TakeShortOptions(argument)) {
                return false;
            }
        } else {
            std::string_view name = argument;
            std::optional<std::string> inlineValue;
            // Splits at the first equals sign only: "--settings=a=b" gives the value "a=b".
            // "--settings=" gives an empty value, which is not the same as none, since none makes
            // TakeOption look at the next argument.
            if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
                name = name.substr(0, equals);
                inlineValue = argument.substr(equals + 1);
            }
            const auto options = OptionTable();
            const auto row = std::find_if(options.begin(), options.end(),
                                          [name](const COption& o) { return o.name == name; });
            if (row == options.end()) {
                return Fail("unknown option " + strings::Quoted(name));
            }
            if (!TakeOption(*row, inlineValue, arguments, next)) {
                return false;
            }
        }
        // Help or version ends the reading here, before the test for OUTPUT and the joint checks.
        // "--help --nonsense" therefore shows the help, while "--nonsense --help" is a usage
        // error.
        if (m_action != Action::Generate) {
            return true;
        }
    }
    if (m_request.outputPath.empty()) {
        return Fail("no OUTPUT file given");
    }
    return JudgeTogether();
}

// "-q", or flags bundled as "-qv"; the short forms are all flags.
bool CCommandLine::TakeShortOptions(const std::string& argument) {
    const auto options = OptionTable();
    for (std::size_t i = 1; i < argument.size(); ++i) {
        const char letter = argument[i];
        const auto row = std::find_if(options.begin(), options.end(),
                                      [letter](const COption& o) { return o.shortName == letter; });
        if (row == options.end()) {
            const std::string option = {'-', letter};
            return Fail("unknown option " + strings::Quoted(option) +
                        (argument.size() > 2 ? " in " + strings::Quoted(argument) : ""));
        }
        // Stands in for Parse's place in the arguments. The rows with a short name are all flags,
        // so TakeOption touches neither it nor the empty list; a short option with a value would
        // find no argument here and be refused as lacking one.
        std::size_t none = 0;
        if (!TakeOption(*row, std::nullopt, {}, none)) {
            return false;
        }
        if (m_action != Action::Generate) {
            return true;
        }
    }
    return true;
}

// Runs once, when every argument is read, so it can test options against each other and against
// OUTPUT in whatever order they came. The last month is settled before JudgeRequest is called, so
// that it judges the final range.
bool CCommandLine::JudgeTogether() {
    if (WritesStandardOutput() && m_request.layout != Layout::OneFile) {
        return Fail("OUTPUT '-', the standard output, holds one file: add --one-file");
    }
    if (WritesStandardOutput() && m_opensPage) {
        return Fail("--open shows a page on the disk, and '-' is the standard output");
    }
    // The feed and a fragment's style sheet are named after OUTPUT and go beside it.
    if (WritesStandardOutput() && (m_request.feed || m_request.fragment)) {
        return Fail(std::string(m_request.feed ? "--feed" : "--fragment") +
                    " writes its files beside OUTPUT, and '-' is the standard output");
    }
    // A thirteenth month stands only in a calendar that has one.
    if (RequestCalendar(m_request) == "gregorian") {
        // TakeFrom and TakeTo cannot refuse month 13, because the calendar may be named after
        // them. Each entry carries the text as typed, so that the message quotes "2000-13" and not
        // the numbers read from it.
        for (const auto& [option, month, text] :
             {std::tuple("--from", m_request.fromMonth, &m_fromText),
              std::tuple("--to", m_request.toMonth, &m_toText)}) {
            if (month > 12) {
                return Fail(std::string(option) + " wants " + std::string(kMonthWanted) + ", not " +
                            strings::Quoted(*text));
            }
        }
    }
    // A year alone runs to its last month, the 13th of a leap year of the Hebrew calendar.
    if (m_toWholeYear) {
        // TakeTo has put 12 for a year alone; a Hebrew leap year such as 5784 turns it into 13.
        // When the count comes back as 0 or less, the 12 stays.
        if (const int months = RequestMonthsInYear(m_request, m_request.toYear); months > 0) {
            m_request.toMonth = months;
        }
    }
    const std::optional<CRequestProblem> problem = JudgeRequest(m_request);
    return !problem || Fail(ProblemText(*problem));
}

// Puts what JudgeRequest found into the words of the command line, naming the options to change.
// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new Kind; the empty text after it is for a value that matches no case.
std::string CCommandLine::ProblemText(const CRequestProblem& problem) {
    using Kind = CRequestProblem::Kind;
    switch (problem.kind) {
        case Kind::LanguageNotWritten:
            return "--language " + strings::Quoted(problem.given) +
                   " needs --style modern or --format pdf: the classic style writes en and fr "
                   "only";
        case Kind::LocaleWeekStartNotWritten:
            return "--week-start 'locale' needs --style modern or --format pdf: the classic style "
                   "wants a weekday from sunday to saturday";
        case Kind::UnknownLanguage:
            return "--language wants a language tag such as de, pt-BR or ar-EG, not " +
                   strings::Quoted(problem.given);
        case Kind::UnknownTimeZone:
            return "--time-zone names no time zone of the system: " +
                   strings::Quoted(problem.given);
        case Kind::UnknownCalendar:
        case Kind::UnknownSecondCalendar: {
            std::string names;
            for (const std::string& name : CalendarNames()) {
                names += names.empty() ? name : ", " + name;
            }
            return std::string(problem.kind == Kind::UnknownCalendar ? "--calendar"
                                                                     : "--second-calendar") +
                   " wants one of " + names + "; not " + strings::Quoted(problem.given);
        }
        case Kind::CalendarNotWritten:
            return "--calendar " + strings::Quoted(problem.given) +
                   " needs --style modern or --format pdf: the classic style writes Gregorian "
                   "months only";
        case Kind::SecondCalendarNotWritten:
            return "--second-calendar " + strings::Quoted(problem.given) +
                   " needs --style modern or --format pdf: the classic style shows no second "
                   "date";
        // The calendar's name is in given here, not a refused value. With "hebrew", the year 5783,
        // month 13 and lastMonth set, the message reads: --to 5783-13: the year 5783 of the hebrew
        // calendar has 12 months.
        case Kind::MonthPastYear:
            return std::string(problem.lastMonth ? "--to " : "--from ") +
                   std::to_string(problem.year) + "-" + std::to_string(problem.month) +
                   ": the year " + std::to_string(problem.year) + " of the " + problem.given +
                   " calendar has " + std::to_string(problem.monthsInYear) + " months";
        case Kind::FragmentInPdf:
            return "--fragment writes HTML sections for a page of your own, and --format pdf one "
                   "whole document: give one of them";
        case Kind::FragmentNotWritten:
            return "--fragment needs --style modern: the classic style writes whole pages only";
        case Kind::FragmentYearPages:
            return "--fragment writes the months alone, and --year-pages whole pages: give one "
                   "of them";
        case Kind::SiteUrlNotWeb:
            return "--site-url wants an address beginning with http:// or https://, such as "
                   "https://example.org/club/, not " +
                   strings::Quoted(problem.given);
    }
    return {};
}

// Carries out one row for Parse and for TakeShortOptions. The value comes from inlineValue or else
// from arguments at next, and a member that refuses it only returns false: the message is put
// together here, from the row's name and wanted.
bool CCommandLine::TakeOption(const COption& row, const std::optional<std::string>& inlineValue,
                              const std::vector<std::string>& arguments, std::size_t& next) {
    const std::string option(row.name);
    if (row.value.empty()) {
        if (inlineValue) {
            return Fail(option + " takes no value");
        }
        m_action = row.action;
        // A flag's member has to return true: no reason is stored on this path, so false would end
        // in a usage error without words.
        return row.take == nullptr || (this->*row.take)({});
    }
    std::string value;
    if (inlineValue) {
        value = *inlineValue;
    } else if (next < arguments.size()) {
        // The next argument is taken whatever it begins with. That is how "--year -5" reaches the
        // year -5, and why in "--style --quiet" the word --quiet is refused as a style and not
        // read as a flag.
        value = arguments[next++];
    } else {
        return Fail(option + " needs a value: " + std::string(row.wanted));
    }
    // The string goes away when this function returns, so the members get a view and must copy
    // what they keep.
    if (!(this->*row.take)(value)) {
        return Fail(option + " wants " + std::string(row.wanted) + ", not " +
                    strings::Quoted(value));
    }
    return true;
}

bool CCommandLine::TakeFrom(std::string_view value) {
    m_fromText = std::string(value);
    const std::optional<CMonthText> month = ParseMonthText(value);
    if (month) {
        m_request.fromYear = month->year;
        m_request.fromMonth = month->month.value_or(1);
    }
    return month.has_value();
}

bool CCommandLine::TakeTo(std::string_view value) {
    m_toText = std::string(value);
    const std::optional<CMonthText> month = ParseMonthText(value);
    if (month) {
        m_request.toYear = month->year;
        // 12 holds the place for a year alone until JudgeTogether knows the calendar.
        // m_toWholeYear is written at each --to, so "--to 1999 --to 2000-03" ends at month 3 and
        // is not stretched to the year's end.
        m_request.toMonth = month->month.value_or(12);
        m_toWholeYear = !month->month;
    }
    return month.has_value();
}

bool CCommandLine::TakeYear(std::string_view value) {
    const std::optional<CMonthText> year = ParseMonthText(value);
    if (!year || year->month) {
        return false;
    }
    // Goes through both members so that the typed texts, the default months and m_toWholeYear are
    // set as if the two options had been given. A later --to still moves the end, as in "--year
    // 1998 --to 1999-03".
    return TakeFrom(value) && TakeTo(value);
}

// Whether the style can write the language is judged once every argument is read.
bool CCommandLine::TakeLanguage(std::string_view value) {
    std::optional<std::string> tag = RequestLanguageTag(value);
    if (tag) {
        m_request.languageTag = std::move(*tag);
    }
    return tag.has_value();
}

bool CCommandLine::TakeWeekStart(std::string_view value) {
    const std::optional<CWeekStart> start = ParseWeekStartText(value);
    // "locale" is accepted here whatever the style, as --style may still follow; JudgeRequest
    // reports a style that cannot write it.
    if (start) {
        m_request.weekStart = start;
    }
    return start.has_value();
}

bool CCommandLine::TakeStyle(std::string_view value) {
    // The place of the word found picks the style, and TakeFormat and TakePrivate work in the same
    // way. Capitals do not matter: "Modern" is modern.
    for (std::size_t i = 0; i < std::size(kStyleWords); ++i) {
        if (SameWordIgnoringCase(value, kStyleWords[i])) {
            m_request.style = kStyles[i];
            return true;
        }
    }
    return false;
}

bool CCommandLine::TakeFormat(std::string_view value) {
    for (std::size_t i = 0; i < std::size(kFormatWords); ++i) {
        if (SameWordIgnoringCase(value, kFormatWords[i])) {
            m_request.format = kFormats[i];
            return true;
        }
    }
    return false;
}

// Names are ICU's, in small letters; whether ICU knows one is judged with the other choices.
bool CCommandLine::TakeCalendar(std::string_view value) {
    m_request.calendar = AsciiLowered(value);
    return !value.empty();
}

bool CCommandLine::TakeSecondCalendar(std::string_view value) {
    m_request.secondCalendar = AsciiLowered(value);
    return !value.empty();
}

// The members for flags are handed an empty value, which they leave unnamed, and return true, for
// there is nothing to refuse. A flag given twice does what it does once.
bool CCommandLine::TakeWeekNumbers(std::string_view) {
    m_request.weekNumbers = true;
    return true;
}

bool CCommandLine::TakeNoWeekdays(std::string_view) {
    m_request.weekdayRow = false;
    return true;
}

bool CCommandLine::TakeOneFile(std::string_view) {
    m_request.layout = Layout::OneFile;
    return true;
}

bool CCommandLine::TakeNoLinks(std::string_view) {
    m_request.links = false;
    return true;
}

bool CCommandLine::TakeFeed(std::string_view) {
    m_request.feed = true;
    return true;
}

// Whether the address can be linked to is judged with the other choices.
bool CCommandLine::TakeSiteUrl(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    m_request.siteUrl = std::string(value);
    return true;
}

bool CCommandLine::TakeFragment(std::string_view) {
    m_request.fragment = true;
    return true;
}

bool CCommandLine::TakeYearPages(std::string_view) {
    m_request.yearPages = true;
    return true;
}

bool CCommandLine::TakeMonthsPerSheet(std::string_view value) {
    static constexpr std::pair<std::string_view, int> kCounts[] = {{"1", 1}, {"2", 2}, {"3", 3},
                                                                   {"4", 4}, {"6", 6}, {"12", 12}};
    // The text is compared whole instead of being read as a number, so "02" and "+2" are refused
    // along with "5", which is not on the list.
    const auto count = std::find_if(std::begin(kCounts), std::end(kCounts),
                                    [value](const auto& row) { return row.first == value; });
    if (count == std::end(kCounts)) {
        return false;
    }
    m_request.monthsPerSheet = count->second;
    return true;
}

bool CCommandLine::TakePaper(std::string_view value) {
    static constexpr std::pair<std::string_view, Paper> kPapers[] = {
        {"a4", Paper::A4}, {"letter", Paper::Letter}, {"a3", Paper::A3}};
    const auto paper =
        std::find_if(std::begin(kPapers), std::end(kPapers),
                     [value](const auto& row) { return SameWordIgnoringCase(value, row.first); });
    if (paper == std::end(kPapers)) {
        return false;
    }
    m_request.paper = paper->second;
    return true;
}

bool CCommandLine::TakeLandscape(std::string_view) {
    m_request.landscape = true;
    return true;
}

bool CCommandLine::TakeToday(std::string_view) {
    m_request.markToday = true;
    return true;
}

bool CCommandLine::TakeStrict(std::string_view) {
    m_request.strict = true;
    return true;
}

bool CCommandLine::TakePrivate(std::string_view value) {
    for (std::size_t i = 0; i < std::size(kPrivateWords); ++i) {
        if (SameWordIgnoringCase(value, kPrivateWords[i])) {
            m_request.privateEvents = kPrivateEvents[i];
            return true;
        }
    }
    return false;
}

bool CCommandLine::TakeOpen(std::string_view) {
    m_opensPage = true;
    return true;
}

// Quiet and verbose write the same field, so the last one given counts: "-qv" is verbose, "-vq"
// quiet.
bool CCommandLine::TakeQuiet(std::string_view) {
    m_verbosity = Verbosity::Quiet;
    return true;
}

bool CCommandLine::TakeVerbose(std::string_view) {
    m_verbosity = Verbosity::Verbose;
    return true;
}

bool CCommandLine::TakeSettings(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    // A second --settings replaces the first, unlike --events, which adds to a list. Whether the
    // file can be read is not looked at here.
    m_settingsFile = std::string(value);
    return true;
}

bool CCommandLine::TakeEvents(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    // Events and holidays go into one list in the order of the command line, and false marks a
    // file of plain events. "--events a.ics --holidays b.ics --events c.ics" gives the three files
    // in that order, with true for b.ics alone.
    m_request.eventFiles.push_back({std::string(value), false});
    return true;
}

bool CCommandLine::TakeHolidays(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    m_request.eventFiles.push_back({std::string(value), true});
    return true;
}

// Whether the zone exists is judged with the other choices, by the system's zone data.
bool CCommandLine::TakeTimeZone(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    m_request.timeZone = std::string(value);
    return true;
}

bool CCommandLine::TakeOutput(const std::string& argument) {
    // Needed by the test below and by Parse, which both take an empty path to mean that no OUTPUT
    // was given yet.
    if (argument.empty()) {
        return Fail("the OUTPUT file name is empty");
    }
    if (!m_request.outputPath.empty()) {
        return Fail("only one OUTPUT file can be given, not both " +
                    strings::Quoted(m_request.outputPath) + " and " + strings::Quoted(argument));
    }
    m_request.outputPath = argument;
    return true;
}

// Returns false so that a caller can store the reason and leave in one statement. The callers pass
// that false on, so Parse stops and the first reason is the one that stays.
bool CCommandLine::Fail(std::string reason) {
    m_usageError = std::move(reason);
    return false;
}

std::string CCommandLine::HelpText() {
    // Help lines begin in this column; a longer name and value stand on a line of their own.
    constexpr std::size_t kHelpColumn = 24;
    std::string text =
        "Usage: quarnel-gen [options] OUTPUT\n"
        "Writes the month calendars of a range as HTML pages in the colour scheme of the\n"
        "Quarnel dialog. By default each month gets a page of its own beside OUTPUT, named\n"
        "after it with the month's year and number (calendar.html gives\n"
        "calendar-1998-12.html to calendar-2000-01.html), each linked to its neighbours.\n"
        "With --one-file the range goes into OUTPUT, and an OUTPUT of - is the standard\n"
        "output (./- names a file called -).\n"
        "\n"
        "Options:\n";
    for (const COption& option : OptionTable()) {
        std::string label = "  ";
        if (option.shortName != '\0') {
            label += {'-', option.shortName, ',', ' '};
        }
        label += option.name;
        if (!option.value.empty()) {
            label += ' ';
            label += option.value;
        }
        // At least two blanks part a label from its help. With its two leading blanks, "--from
        // YEAR[-MM]" has 18 characters and gets 6 more to reach column 24; "--paper a4|letter|a3"
        // has 22 and just fits; "--style classic|modern" has 24, so its help starts on the next
        // line. The test also keeps the subtraction from going below zero, where std::size_t would
        // wrap.
        label += label.size() + 2 > kHelpColumn ? "\n" + std::string(kHelpColumn, ' ')
                                                : std::string(kHelpColumn - label.size(), ' ');
        text += label;
        for (const char c : option.help) {
            text += c;
            if (c == '\n') {
                text.append(kHelpColumn, ' ');
            }
        }
        text += '\n';
    }
    text +=
        "\n"
        "Every page is written whole or not at all: an interrupted or failed run leaves\n"
        "the pages that stood before.\n"
        "\n"
        "Messages begin with quarnel-gen: and go to the standard error, except the\n"
        "closing one of a run, which goes to the standard output unless the page goes\n"
        "there. A run of more than a second shows its progress while the standard error\n"
        "is a terminal.\n"
        "\n"
        "Exit status: 0 when the pages are written, 1 when the range is refused or a file\n"
        "cannot be written, 2 when the arguments cannot be used, 130 when the run was\n"
        "interrupted.\n";
    return text;
}

std::string CCommandLine::VersionText() {
    return std::string("quarnel-gen ") + QUARNEL_VERSION + "\n";
}

// Gives callers the table without its parsing side: take, wanted, help and action stay behind, and
// the order of the rows is kept.
std::vector<CCommandLine::COptionName> CCommandLine::OptionNames() {
    std::vector<COptionName> names;
    for (const COption& option : OptionTable()) {
        names.push_back({option.name, option.shortName, option.value, option.kind, option.words});
    }
    return names;
}

namespace {

// The cases of the completion's "case" over the option before the word: each names the
// options whose values are completed alike, and the shell code that completes them.
void AppendCase(std::string& script, const std::vector<std::string_view>& options,
                std::string_view body) {
    // A case without a pattern would be a syntax error and spoil the whole script, so an empty
    // group writes nothing.
    if (options.empty()) {
        return;
    }
    script += "        ";
    for (std::size_t i = 0; i < options.size(); ++i) {
        script += (i == 0 ? "" : "|");
        script += options[i];
    }
    script += ")\n";
    script += body;
    script += "            return\n            ;;\n";
}

}  // namespace

// The script uses only bash's own compgen, so it works with or without the bash-completion
// package's helpers. Words are read a line each, so that names with blanks stay whole.
std::string CCommandLine::BashCompletion() {
    // The loop sorts the options by how their values are completed, then a case is written for
    // each group, and a fallback for options and OUTPUT closes the script. Since the case on the
    // previous word comes first, a value is completed as a value even when it begins with a dash.
    std::vector<std::string_view> typed;  // values typed freely: nothing to offer
    std::vector<std::string_view> files;
    std::vector<std::string_view> calendarFiles;
    std::vector<std::string_view> zones;
    std::string every;
    std::string wordCases;
    for (const COption& option : OptionTable()) {
        every += every.empty() ? "" : " ";
        every += option.name;
        if (option.shortName != '\0') {
            every += {' ', '-', option.shortName};
        }
        switch (option.kind) {
            case ValueKind::None:
                if (!option.value.empty()) {
                    typed.push_back(option.name);
                }
                break;
            case ValueKind::Word: {
                std::string words;
                for (const std::string_view word : option.words) {
                    words += words.empty() ? "" : " ";
                    words += word;
                }
                // Each option of this kind needs a case of its own, since the words differ; for
                // --style the list is 'classic modern'. The list stands in single quotes and is
                // split at blanks, so neither may occur inside a word.
                AppendCase(wordCases, {option.name},
                           "            mapfile -t COMPREPLY < <(compgen -W '" + words +
                               "' -- \"$cur\")\n");
                break;
            }
            case ValueKind::File:
                files.push_back(option.name);
                break;
            case ValueKind::CalendarFile:
                calendarFiles.push_back(option.name);
                break;
            case ValueKind::TimeZone:
                zones.push_back(option.name);
                break;
        }
    }
    // For "--style=mo", cur is mo, and prev is the equals sign and is moved back to --style. For
    // "--style=", cur is the equals sign itself, which is emptied, and prev is already --style.
    // Either way the case sees the same prev as it does for "--style mo".
    std::string script =
        "# bash completion for quarnel-gen: its options and the values they take.\n"
        "_quarnel_gen() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
        "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
        "    # bash splits --style=mo into --style, = and mo.\n"
        "    if [[ $cur == = ]]; then\n"
        "        cur=\n"
        "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
        "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
        "    fi\n"
        "    COMPREPLY=()\n"
        "    case $prev in\n";
    script += wordCases;
    AppendCase(script, files, "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n");
    // Directories are offered too, so that a path can be followed down to its file. With the "!"
    // in front, -X drops the names that do not match, which leaves those ending in .ics in small
    // or capital letters.
    AppendCase(script, calendarFiles,
               "            mapfile -t COMPREPLY < <(compgen -d -- \"$cur\"; compgen -f -X "
               "'!*.[iI][cC][sS]' -- \"$cur\")\n");
    // The zone database's own files (zone.tab, posixrules, ...) begin with a small letter,
    // the zones with a capital.
    AppendCase(script, zones,
               "            local zones=${TZDIR:-/usr/share/zoneinfo} zone\n"
               "            while IFS= read -r zone; do\n"
               "                [[ ${zone##*/} == [[:upper:]]* ]] || continue\n"
               "                if [[ -d $zones/$zone ]]; then\n"
               "                    COMPREPLY+=(\"$zone/\")\n"
               "                    compopt -o nospace 2>/dev/null\n"
               "                else\n"
               "                    COMPREPLY+=(\"$zone\")\n"
               "                fi\n"
               "            done < <(cd \"$zones\" 2>/dev/null && compgen -f -- \"$cur\")\n");
    // The empty body leaves just the return, so nothing is offered. Without this case the word
    // after --from would be completed with file names, as if it were OUTPUT.
    AppendCase(script, typed, "");
    // What no case has answered is taken for an option when it begins with a dash and otherwise
    // for OUTPUT. With -o filenames, bash treats the replies as file names, so it quotes blanks
    // and puts a slash after a directory.
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        mapfile -t COMPREPLY < <(compgen -W '" +
        every +
        "' -- \"$cur\")\n"
        "        return\n"
        "    fi\n"
        "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
        "}\n"
        "complete -o filenames -F _quarnel_gen quarnel-gen\n";
    return script;
}

}  // namespace quarnel
