#include "CommandLine.h"

#include "calendar/YearText.h"

#include <utility>

#ifndef QUARNEL_VERSION
#error "QUARNEL_VERSION must name the program's version"
#endif

namespace quarnel {

namespace {

struct CMonthText {
    int year;
    int month;  // 0 January to 11 December, as the dialog's month lists hold it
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
    return CMonthText{*year, number - 1};
}

// The words of the choices are matched without regard to case: "EN" is as clear as "en".
bool SameWord(std::string_view given, std::string_view word) {
    if (given.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        char c = given[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// A usage error is one line, so control characters in the quoted argument are shown escaped.
std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0x0F];
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

}  // namespace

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
            return Fail("unknown option " + Quoted(argument));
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
    if (m_outputPath.empty()) {
        return Fail("no OUTPUT file given");
    }
    return true;
}

bool CCommandLine::TakeOption(std::string_view name, const std::optional<std::string>& inlineValue,
                              const std::vector<std::string>& arguments, std::size_t& next) {
    const std::string option(name);
    struct CFlag {
        std::string_view name;
        int CGenerationOptions::*field;
        int value;
    };
    static constexpr CFlag kFlags[] = {
        {"--no-weekdays", &CGenerationOptions::m_showDayOfWeek, 0},
        {"--one-file", &CGenerationOptions::m_oneFilePerMonth, 0},
        {"--no-links", &CGenerationOptions::m_addLinks, 0},
    };
    if (name == "--help" || name == "--version") {
        if (inlineValue) {
            return Fail(option + " takes no value");
        }
        m_action = name == "--help" ? Action::Help : Action::Version;
        return true;
    }
    if (name == "--verbose") {
        if (inlineValue) {
            return Fail(option + " takes no value");
        }
        m_verbose = true;
        return true;
    }
    for (const CFlag& flag : kFlags) {
        if (name == flag.name) {
            if (inlineValue) {
                return Fail(option + " takes no value");
            }
            m_options.*flag.field = flag.value;
            return true;
        }
    }

    std::string_view wanted;
    if (name == "--from" || name == "--to") {
        wanted = "YEAR-MM, a whole-number YEAR and MM from 1 to 12";
    } else if (name == "--language") {
        wanted = "en or fr";
    } else if (name == "--week-start") {
        wanted = "sunday or monday";
    } else if (name == "--settings") {
        wanted = "the name of a settings file";
    } else {
        return Fail("unknown option " + Quoted(option));
    }
    std::string value;
    if (inlineValue) {
        value = *inlineValue;
    } else if (next < arguments.size()) {
        value = arguments[next++];
    } else {
        return Fail(option + " needs a value: " + std::string(wanted));
    }
    const auto refuse = [&] {
        return Fail(option + " wants " + std::string(wanted) + ", not " + Quoted(value));
    };

    if (name == "--from" || name == "--to") {
        const std::optional<CMonthText> month = ParseMonthText(value);
        if (!month) {
            return refuse();
        }
        const bool from = name == "--from";
        (from ? m_options.m_fromYear : m_options.m_toYear) = month->year;
        (from ? m_options.m_fromMonth : m_options.m_toMonth) = month->month;
    } else if (name == "--language") {
        if (SameWord(value, "en")) {
            m_options.m_language = 0;
        } else if (SameWord(value, "fr")) {
            m_options.m_language = 1;
        } else {
            return refuse();
        }
    } else if (name == "--week-start") {
        if (SameWord(value, "sunday")) {
            m_options.m_firstDayOfWeek = 0;
        } else if (SameWord(value, "monday")) {
            m_options.m_firstDayOfWeek = 1;
        } else {
            return refuse();
        }
    } else {
        if (value.empty()) {
            return refuse();
        }
        m_settingsFile = value;
    }
    return true;
}

bool CCommandLine::TakeOutput(const std::string& argument) {
    if (argument.empty()) {
        return Fail("the OUTPUT file name is empty");
    }
    if (!m_outputPath.empty()) {
        return Fail("only one OUTPUT file can be given, not both " + Quoted(m_outputPath) +
                    " and " + Quoted(argument));
    }
    m_outputPath = argument;
    return true;
}

bool CCommandLine::Fail(std::string reason) {
    m_usageError = std::move(reason);
    return false;
}

std::string CCommandLine::HelpText() {
    return "Usage: quarnel-gen [options] OUTPUT\n"
           "Writes the month calendars of a range as HTML pages in the colour scheme of the\n"
           "Quarnel dialog. By default each month gets a page of its own beside OUTPUT, named\n"
           "after it with the month's year and number (calendar.html gives\n"
           "calendar-1998-12.html to calendar-2000-01.html), each linked to its neighbours.\n"
           "\n"
           "Options:\n"
           "  --from YEAR-MM        first month (default 1998-12); years 0 to 99 mean 1900 to\n"
           "                        1999, and MM is 1 to 12, with or without a leading zero\n"
           "  --to YEAR-MM          last month (default 2000-01)\n"
           "  --language en|fr      language of the month and weekday names (default fr)\n"
           "  --week-start sunday|monday\n"
           "                        weekday of the first column (default monday)\n"
           "  --no-weekdays         leave out the row of weekday names\n"
           "  --one-file            write the whole range into OUTPUT itself\n"
           "  --no-links            no links between the month pages\n"
           "  --settings FILE       take the colour scheme from the settings file FILE\n"
           "                        instead of your own settings\n"
           "  --verbose             say also how many pages were already up to date and\n"
           "                        left as they were\n"
           "  -h, --help            show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "Every page is written whole or not at all: an interrupted or failed run leaves\n"
           "the pages that stood before.\n"
           "\n"
           "Exit status: 0 when the pages are written, 1 when the range is refused or a file\n"
           "cannot be written, 2 when the arguments cannot be used, 130 when the run was\n"
           "interrupted.\n";
}

std::string CCommandLine::VersionText() {
    return std::string("quarnel-gen ") + QUARNEL_VERSION + "\n";
}

}  // namespace quarnel
