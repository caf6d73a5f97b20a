#pragma once

#include "run/RequestProblem.h"
#include "run/RunRequest.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// The arguments of quarnel-gen read into the request of one run and the settings file, or
// into a request for help or the version, or into the reason why they cannot be used. Texts
// are kept as the bytes given, so a path reaches the file system unchanged.
class CCommandLine {
public:
    enum class Action { Generate, Help, Version, UsageError };
    // What is said on success: nothing (--quiet), where the pages went, or also how many were
    // already up to date (--verbose). Warnings and failures are said in any case.
    enum class Verbosity { Quiet, Normal, Verbose };
    // What an option's value can be, for the shell's completion.
    enum class ValueKind { None, Word, File, CalendarFile, TimeZone };

    // An option as the help, the manual page and the completion name it.
    struct COptionName {
        std::string_view name;   // "--verbose"
        char shortName;          // 'v', or '\0' for none
        std::string_view value;  // as the help shows it, "YEAR[-MM]"; empty for a flag
        ValueKind kind;
        std::span<const std::string_view> words;  // with ValueKind::Word: the words it takes
    };

    // The OUTPUT that stands for the standard output.
    static constexpr std::string_view kStandardOutput = "-";

    // The arguments after the program's name, in order. Options and OUTPUT may come in any
    // order; "--" ends the options, so that an OUTPUT beginning with "-" can be given. An
    // option's value follows it as the next argument or after "="; flags with a short form
    // may be bundled ("-qV").
    explicit CCommandLine(const std::vector<std::string>& arguments);

    Action GetAction() const { return m_action; }
    // The choices as given: OUTPUT, the --events and --holidays files in their order and the
    // --time-zone as typed, relative paths left relative.
    const CRunRequest& Request() const { return m_request; }
    // Empty when the user's own store is to be read.
    const std::optional<std::string>& SettingsFile() const { return m_settingsFile; }
    // --open: the written pages are to be shown in the user's browser.
    bool OpensPage() const { return m_opensPage; }
    // The last of --quiet and --verbose given.
    Verbosity GetVerbosity() const { return m_verbosity; }
    // OUTPUT is "-": the one file goes to the standard output as it comes.
    bool WritesStandardOutput() const { return m_request.outputPath == kStandardOutput; }
    // With UsageError: one line, naming the argument at fault.
    const std::string& UsageError() const { return m_usageError; }

    // A choice the request's style or the system cannot serve, as a usage error.
    static std::string ProblemText(const CRequestProblem& problem);

    static std::string HelpText();
    static std::string VersionText();
    // Every option of the table, in the help's order.
    static std::vector<COptionName> OptionNames();
    // A bash completion script for quarnel-gen: the options and the values they take.
    static std::string BashCompletion();

private:
    struct COption;
    static std::span<const COption> OptionTable();

    bool Parse(const std::vector<std::string>& arguments);
    bool TakeShortOptions(const std::string& argument);
    bool TakeOption(const COption& row, const std::optional<std::string>& inlineValue,
                    const std::vector<std::string>& arguments, std::size_t& next);
    bool TakeOutput(const std::string& argument);
    bool TakeFrom(std::string_view value);
    bool TakeTo(std::string_view value);
    bool TakeYear(std::string_view value);
    bool TakeLanguage(std::string_view value);
    bool TakeWeekStart(std::string_view value);
    bool TakeNoWeekdays(std::string_view);
    bool TakeOneFile(std::string_view);
    bool TakeNoLinks(std::string_view);
    bool TakeYearPages(std::string_view);
    bool TakeMonthsPerSheet(std::string_view value);
    bool TakePaper(std::string_view value);
    bool TakeLandscape(std::string_view);
    bool TakeSettings(std::string_view value);
    bool TakeStyle(std::string_view value);
    bool TakeFormat(std::string_view value);
    bool TakeCalendar(std::string_view value);
    bool TakeSecondCalendar(std::string_view value);
    bool TakeWeekNumbers(std::string_view);
    // The choices that depend on each other, once every argument is read.
    bool JudgeTogether();
    bool TakeFeed(std::string_view);
    bool TakeSiteUrl(std::string_view value);
    bool TakeFragment(std::string_view);
    bool TakeOpen(std::string_view);
    bool TakeQuiet(std::string_view);
    bool TakeVerbose(std::string_view);
    bool TakeEvents(std::string_view value);
    bool TakeHolidays(std::string_view value);
    bool TakeTimeZone(std::string_view value);
    bool TakeToday(std::string_view);
    bool TakeStrict(std::string_view);
    bool TakePrivate(std::string_view value);
    bool Fail(std::string reason);

    Action m_action = Action::Generate;
    CRunRequest m_request;
    std::optional<std::string> m_settingsFile;
    bool m_opensPage = false;
    Verbosity m_verbosity = Verbosity::Normal;
    std::string m_usageError;
    // --from and --to as typed, for the usage error of a month the calendar does not have.
    std::string m_fromText;
    std::string m_toText;
    bool m_toWholeYear = false;  // --to or --year gave a year alone
};

}  // namespace quarnel
