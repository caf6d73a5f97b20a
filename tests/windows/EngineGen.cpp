// Writes pages through the engine and the disk layer as quarnel-gen does, in standard C++
// alone, so that the same run can be built for Windows, where the Qt programs are not built
// here, and its pages compared byte for byte with the Linux ones. It takes the default
// colours and the engine's built-in names; the options are those of quarnel-gen that need
// neither Qt nor ICU.
#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"
#include "calendar/NameTables.h"
#include "settings/ColorScheme.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// After windows.h, whose declarations it needs.
#include <shellapi.h>
#endif

namespace {

using namespace quarnel;

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: quarnel-engine-gen [--from YYYY-MM] [--to YYYY-MM] [--style classic|modern]\n"
    "       [--language en|fr] [--week-start sunday..saturday|locale] [--week-numbers]\n"
    "       [--no-weekdays] [--one-file] [--no-links] OUTPUT\n";

// The pages' own defaults, from the one home of the colour scheme's layout.
class CDefaultColors : public IColorSource {
public:
    std::string ColorText(ColorRole role) const override {
        return std::string(LayoutOf(role).defaultColor);
    }
};

// The arguments as UTF-8, the engine's text for paths. Windows hands narrow arguments over in
// the ANSI code page, which cannot hold every name, so they are taken from the wide command line.
std::vector<std::string> Utf8Arguments(int argc, char* argv[]) {
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), length, nullptr, nullptr);
        arguments.push_back(std::move(text));
    }
    LocalFree(wide);
    return arguments;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "YYYY-MM" into a year and a month; the range test of the run judges the values.
bool TakeMonth(std::string_view text, int& year, int& month) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    const auto y = Number(text.substr(0, dash));
    const auto m = Number(text.substr(dash + 1));
    if (!y || !m) {
        return false;
    }
    year = *y;
    month = *m;
    return true;
}

std::optional<Weekday> TakeWeekday(std::string_view text) {
    constexpr std::string_view kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                          "thursday", "friday", "saturday"};
    for (int day = 0; day < kDaysInWeek; ++day) {
        if (text == kDays[day]) {
            return static_cast<Weekday>(day);
        }
    }
    return std::nullopt;
}

struct CArguments {
    CGenerationOptions options;
    std::string output;
    // As in quarnel-gen: the modern style starts the week on the language's own first day
    // unless told otherwise; the classic one on Monday.
    bool localeWeekStart = false;
    bool weekStartGiven = false;
};

// Empty with a message on the standard error when the arguments cannot be used.
std::optional<CArguments> Parse(const std::vector<std::string>& arguments) {
    CArguments parsed;
    CGenerationOptions& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const std::string_view value = hasValue ? std::string_view(arguments[i + 1]) : "";
        bool takesValue = true;
        bool usable = hasValue;
        if (name == "--from") {
            usable = usable && TakeMonth(value, options.m_fromYear, options.m_fromMonth);
        } else if (name == "--to") {
            usable = usable && TakeMonth(value, options.m_toYear, options.m_toMonth);
        } else if (name == "--style") {
            usable = usable && (value == "classic" || value == "modern");
            options.m_style = value == "modern" ? PageStyle::Modern : PageStyle::Classic;
        } else if (name == "--language") {
            usable = usable && (value == "en" || value == "fr");
            options.m_language = value == "en" ? Language::English : Language::French;
        } else if (name == "--week-start") {
            const std::optional<Weekday> day = TakeWeekday(value);
            parsed.weekStartGiven = true;
            parsed.localeWeekStart = value == "locale";
            usable = day.has_value() || parsed.localeWeekStart;
            options.m_firstDayOfWeek = day.value_or(Weekday::Monday);
        } else {
            takesValue = false;
            usable = true;
            if (name == "--week-numbers") {
                options.m_weekNumbers = true;
            } else if (name == "--no-weekdays") {
                options.m_showDayOfWeek = false;
            } else if (name == "--one-file") {
                options.m_layout = Layout::OneFile;
            } else if (name == "--no-links") {
                options.m_addLinks = false;
            } else if (name.starts_with("--") || !parsed.output.empty()) {
                usable = false;
            } else {
                parsed.output = name;
            }
        }
        if (!usable) {
            std::fprintf(stderr, "quarnel-engine-gen: cannot use the argument '%s'\n%s",
                         name.c_str(), kUsage.data());
            return std::nullopt;
        }
        i += takesValue ? 1 : 0;
    }
    if (parsed.output.empty()) {
        std::fprintf(stderr, "quarnel-engine-gen: no OUTPUT file given\n%s", kUsage.data());
        return std::nullopt;
    }
    const bool modern = options.m_style == PageStyle::Modern;
    if (parsed.localeWeekStart && !modern) {
        std::fprintf(stderr, "quarnel-engine-gen: --week-start locale needs --style modern\n");
        return std::nullopt;
    }
    if (modern && (parsed.localeWeekStart || !parsed.weekStartGiven)) {
        options.m_firstDayOfWeek = BuiltInLocaleNames(options.m_language).firstWeekday;
    }
    return parsed;
}

int Report(const CGenerationOutcome& outcome) {
    using Result = CGenerationOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
        case Result::Cancelled:
            std::printf("%ld pages written, %ld of them already up to date; the first: %s\n",
                        outcome.filesWritten, outcome.filesUnchanged, outcome.firstPage.c_str());
            return kExitWritten;
        case Result::Refused:
            std::fprintf(stderr, "quarnel-engine-gen: the range cannot be written\n");
            return kExitFailed;
        case Result::CannotCreate:
        case Result::CannotWrite:
        case Result::CannotReplace:
            std::fprintf(stderr, "quarnel-engine-gen: cannot %s %s (%s)\n",
                         outcome.result == Result::CannotCreate  ? "create"
                         : outcome.result == Result::CannotWrite ? "write"
                                                                 : "replace",
                         outcome.file.c_str(), outcome.reason.c_str());
            return kExitFailed;
    }
    return kExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // The messages name the pages in UTF-8, which a console shows right only when told.
    SetConsoleOutputCP(CP_UTF8);
#endif
    const std::optional<CArguments> arguments = Parse(Utf8Arguments(argc, argv));
    if (!arguments) {
        return kExitUsage;
    }
    const CDefaultColors colors;
    CGenerationRun run(arguments->options, CColorSet::From(colors));
    CDiskFileSystem disk;
    return Report(run.Write(CDiskFileSystem::AbsolutePath(arguments->output), disk));
}
