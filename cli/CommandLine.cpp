#include "CommandLine.h"

#include "calendar/AsciiWord.h"
#include "calendar/WeekStartText.h"
#include "calendar/YearText.h"
#include "texts/StringTable.h"

#include <algorithm>
#include <utility>

#ifndef QUARNEL_VERSION
#error "QUARNEL_VERSION must name the program's version"
#endif

namespace quarnel {

namespace {

struct CMonthText {
    int year;
    int month;  // 1 January to 12 December
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// YEAR-MM, split at the last dash so that a negative year keeps its sign: "-5-03" is March of
// the year -5. The year is read as the year boxes read it; the month has one or two digits.
std::optional<CMonthText> ParseMonthText(std::string_view text) {
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    // The year box takes no more characters than this; a longer year is refused rather
    // than cut short.
    if (dash > kYearTextLength) {
        return std::nullopt;
    }
    const std::optional<int> year = ParseYearText(text.substr(0, dash));
    const std::string_view month = text.substr(dash + 1);
    if (!year || month.empty() || month.size() > 2 || !IsDigit(month.front()) ||
        !IsDigit(month.back())) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : month) {
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 12) {
        return std::nullopt;
    }
    return CMonthText{*year, number};
}

}  // namespace

// One row per option: its parsing, its usage errors and its help all come from here. The
// parsing is our own rather than QCommandLineParser's, whose messages, "-h" handling and
// exit codes differ from the ones scripts already rely on, and which would bring Qt into a
// library the fuzzer drives.
struct CCommandLine::COption {
    std::string_view name;    // "--from"
    std::string_view value;   // as the help shows it, "YEAR-MM"; empty for a flag
    std::string_view wanted;  // what a value must be, as the usage errors say
    std::string_view help;    // its lines in the help, '\n' between them
    bool (CCommandLine::*take)(std::string_view value);  // false when the value is refused
    Action action = Action::Generate;                    // Help and Version end the reading
};

std::span<const CCommandLine::COption> CCommandLine::OptionTable() {
    static constexpr std::string_view kMonth = "YEAR-MM, a whole-number YEAR and MM from 1 to 12";
    static const COption kOptions[] = {
        {"--from", "YEAR-MM", kMonth,
         "first month (default 1998-12); years 0 to 99 mean 1900 to\n"
         "1999, and MM is 1 to 12, with or without a leading zero",
         &CCommandLine::TakeFrom},
        {"--to", "YEAR-MM", kMonth, "last month (default 2000-01)", &CCommandLine::TakeTo},
        {"--style", "classic|modern", "classic or modern",
         "classic, the pages of 1998 (default), or modern: HTML5\n"
         "in UTF-8, for phones and print, in any language",
         &CCommandLine::TakeStyle},
        {"--language", "TAG", "en, fr or a language tag such as de, pt-BR or ar-EG",
         "language of the month and weekday names (default fr);\n"
         "en or fr, or in the modern style any language tag:\n"
         "de, pl, pt-BR, ar-EG, fa, ja, zh-TW, ...",
         &CCommandLine::TakeLanguage},
        {"--week-start", "DAY", "a weekday from sunday to saturday, or locale",
         "weekday of the first column, sunday to saturday (default\n"
         "monday); in the modern style also locale, the language's\n"
         "own first day, which is the default there",
         &CCommandLine::TakeWeekStart},
        {"--week-numbers",
         {},
         {},
         "a first column with the ISO 8601 week number of each row",
         &CCommandLine::TakeWeekNumbers},
        {"--no-weekdays",
         {},
         {},
         "leave out the row of weekday names",
         &CCommandLine::TakeNoWeekdays},
        {"--one-file",
         {},
         {},
         "write the whole range into OUTPUT itself",
         &CCommandLine::TakeOneFile},
        {"--no-links", {}, {}, "no links between the month pages", &CCommandLine::TakeNoLinks},
        {"--settings", "FILE", "the name of a settings file",
         "take the colour scheme from the settings file FILE\ninstead of your own settings",
         &CCommandLine::TakeSettings},
        {"--events", "FILE", "the name of an iCalendar file",
         "show the events of the iCalendar file FILE in the day\n"
         "cells; may be given more than once",
         &CCommandLine::TakeEvents},
        {"--holidays", "FILE", "the name of an iCalendar file",
         "the same for a file of holidays: its all-day events\nare shown as holidays",
         &CCommandLine::TakeHolidays},
        {"--time-zone", "NAME", "a time-zone name such as Europe/Paris",
         "time zone of the event times (default the system's)", &CCommandLine::TakeTimeZone},
        {"--feed",
         {},
         {},
         "also write the events as a feed beside OUTPUT: STEM.ics\n"
         "(iCalendar) and STEM.json (data); the modern index\n"
         "page offers the feed",
         &CCommandLine::TakeFeed},
        {"--site-url", "URL",
         "the address the pages are published at, such as https://example.org/",
         "where the pages are published: the feed link is absolute\n"
         "and a webcal:// link stands beside it",
         &CCommandLine::TakeSiteUrl},
        {"--fragment",
         {},
         {},
         "modern style: the months alone, without the document\n"
         "around them, to include in a page of your own site",
         &CCommandLine::TakeFragment},
        {"--open",
         {},
         {},
         "show the written page (one file) or the first month's\npage in your browser",
         &CCommandLine::TakeOpen},
        {"--verbose",
         {},
         {},
         "say also how many pages were already up to date and\nleft as they were",
         &CCommandLine::TakeVerbose},
        {"--help", {}, {}, "show this help and exit", nullptr, Action::Help},
        {"--version", {}, {}, "show the version and exit", nullptr, Action::Version},
    };
    return kOptions;
}

CCommandLine::CCommandLine(const std::vector<std::string>& arguments) {
    if (!Parse(arguments)) {
        m_action = Action::UsageError;
    }
}

bool CCommandLine::Parse(const std::vector<std::string>& arguments) {
    bool optionsEnded = false;
    std::size_t next = 0;
    while (next < arguments.size()) {
        const std::string& argument = arguments[next++];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is a file name like any other.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            if (!TakeOutput(argument)) {
                return false;
            }
            continue;
        }
        if (argument == "-h") {
            m_action = Action::Help;
            return true;
        }
        if (!argument.starts_with("--")) {
            return Fail("unknown option " + strings::Quoted(argument));
        }
        std::string_view name = argument;
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = name.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (!TakeOption(name, inlineValue, arguments, next)) {
            return false;
        }
        if (m_action != Action::Generate) {
            return true;
        }
    }
    if (m_request.outputPath.empty()) {
        return Fail("no OUTPUT file given");
    }
    return JudgeTogether();
}

bool CCommandLine::JudgeTogether() {
    const std::optional<CRequestProblem> problem = JudgeRequest(m_request);
    return !problem || Fail(ProblemText(*problem));
}

std::string CCommandLine::ProblemText(const CRequestProblem& problem) {
    using Kind = CRequestProblem::Kind;
    switch (problem.kind) {
        case Kind::LanguageNotWritten:
            return "--language " + strings::Quoted(problem.given) +
                   " needs --style modern: the classic style writes en and fr only";
        case Kind::LocaleWeekStartNotWritten:
            return "--week-start 'locale' needs --style modern: the classic style wants a "
                   "weekday from sunday to saturday";
        case Kind::UnknownLanguage:
            return "--language wants a language tag such as de, pt-BR or ar-EG, not " +
                   strings::Quoted(problem.given);
        case Kind::UnknownTimeZone:
            return "--time-zone names no time zone of the system: " +
                   strings::Quoted(problem.given);
        case Kind::FragmentNotWritten:
            return "--fragment needs --style modern: the classic style writes whole pages only";
        case Kind::SiteUrlNotWeb:
            return "--site-url wants an address beginning with http:// or https://, such as "
                   "https://example.org/club/, not " +
                   strings::Quoted(problem.given);
    }
    return {};
}

bool CCommandLine::TakeOption(std::string_view name, const std::optional<std::string>& inlineValue,
                              const std::vector<std::string>& arguments, std::size_t& next) {
    const std::string option(name);
    const auto options = OptionTable();
    const auto row = std::find_if(options.begin(), options.end(),
                                  [name](const COption& o) { return o.name == name; });
    if (row == options.end()) {
        return Fail("unknown option " + strings::Quoted(option));
    }
    if (row->value.empty()) {
        if (inlineValue) {
            return Fail(option + " takes no value");
        }
        m_action = row->action;
        return row->take == nullptr || (this->*row->take)({});
    }
    std::string value;
    if (inlineValue) {
        value = *inlineValue;
    } else if (next < arguments.size()) {
        value = arguments[next++];
    } else {
        return Fail(option + " needs a value: " + std::string(row->wanted));
    }
    if (!(this->*row->take)(value)) {
        return Fail(option + " wants " + std::string(row->wanted) + ", not " +
                    strings::Quoted(value));
    }
    return true;
}

bool CCommandLine::TakeFrom(std::string_view value) {
    const std::optional<CMonthText> month = ParseMonthText(value);
    if (month) {
        m_request.fromYear = month->year;
        m_request.fromMonth = month->month;
    }
    return month.has_value();
}

bool CCommandLine::TakeTo(std::string_view value) {
    const std::optional<CMonthText> month = ParseMonthText(value);
    if (month) {
        m_request.toYear = month->year;
        m_request.toMonth = month->month;
    }
    return month.has_value();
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
    if (start) {
        m_request.weekStart = start;
    }
    return start.has_value();
}

bool CCommandLine::TakeStyle(std::string_view value) {
    if (SameWordIgnoringCase(value, "classic")) {
        m_request.style = PageStyle::Classic;
    } else if (SameWordIgnoringCase(value, "modern")) {
        m_request.style = PageStyle::Modern;
    } else {
        return false;
    }
    return true;
}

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

bool CCommandLine::TakeOpen(std::string_view) {
    m_opensPage = true;
    return true;
}

bool CCommandLine::TakeVerbose(std::string_view) {
    m_verbose = true;
    return true;
}

bool CCommandLine::TakeSettings(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    m_settingsFile = std::string(value);
    return true;
}

bool CCommandLine::TakeEvents(std::string_view value) {
    if (value.empty()) {
        return false;
    }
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

bool CCommandLine::Fail(std::string reason) {
    m_usageError = std::move(reason);
    return false;
}

std::vector<CCommandLine::COptionForm> CCommandLine::OptionForms() {
    std::vector<COptionForm> forms;
    for (const COption& option : OptionTable()) {
        forms.push_back({option.name, option.value});
    }
    return forms;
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
        "\n"
        "Options:\n";
    for (const COption& option : OptionTable()) {
        std::string label = "  ";
        if (option.action == Action::Help) {
            label += "-h, ";
        }
        label += option.name;
        if (!option.value.empty()) {
            label += ' ';
            label += option.value;
        }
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
        "Exit status: 0 when the pages are written, 1 when the range is refused or a file\n"
        "cannot be written, 2 when the arguments cannot be used, 130 when the run was\n"
        "interrupted.\n";
    return text;
}

std::string CCommandLine::VersionText() {
    return std::string("quarnel-gen ") + QUARNEL_VERSION + "\n";
}

}  // namespace quarnel
