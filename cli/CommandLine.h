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

    // The arguments after the program's name, in order. Options and OUTPUT may come in any
    // order; "--" ends the options, so that an OUTPUT beginning with "-" can be given. An
    // option's value follows it as the next argument or after "=".
    explicit CCommandLine(const std::vector<std::string>& arguments);

    Action GetAction() const { return m_action; }
    // The choices as given: OUTPUT, the --events and --holidays files in their order and the
    // --time-zone as typed, relative paths left relative.
    const CRunRequest& Request() const { return m_request; }
    // Empty when the user's own store is to be read.
    const std::optional<std::string>& SettingsFile() const { return m_settingsFile; }
    // --open: the written pages are to be shown in the user's browser.
    bool OpensPage() const { return m_opensPage; }
    // --verbose: a second closing line with how many pages were already up to date.
    bool Verbose() const { return m_verbose; }
    // With UsageError: one line, naming the argument at fault.
    const std::string& UsageError() const { return m_usageError; }

    // A choice the request's style or the system cannot serve, as a usage error.
    static std::string ProblemText(const CRequestProblem& problem);

    // Every option in the order of the help, by its name ("--from") and the form of its value
    // ("YEAR-MM"), empty for a flag.
    struct COptionForm {
        std::string_view name;
        std::string_view value;
    };
    static std::vector<COptionForm> OptionForms();

    static std::string HelpText();
    static std::string VersionText();

private:
    struct COption;
    static std::span<const COption> OptionTable();

    bool Parse(const std::vector<std::string>& arguments);
    bool TakeOption(std::string_view name, const std::optional<std::string>& inlineValue,
                    const std::vector<std::string>& arguments, std::size_t& next);
    bool TakeOutput(const std::string& argument);
    bool TakeFrom(std::string_view value);
    bool TakeTo(std::string_view value);
    bool TakeLanguage(std::string_view value);
    bool TakeWeekStart(std::string_view value);
    bool TakeNoWeekdays(std::string_view);
    bool TakeOneFile(std::string_view);
    bool TakeNoLinks(std::string_view);
    bool TakeSettings(std::string_view value);
    bool TakeStyle(std::string_view value);
    bool TakeWeekNumbers(std::string_view);
    // The choices that depend on each other, once every argument is read.
    bool JudgeTogether();
    bool TakeFeed(std::string_view);
    bool TakeSiteUrl(std::string_view value);
    bool TakeFragment(std::string_view);
    bool TakeOpen(std::string_view);
    bool TakeVerbose(std::string_view);
    bool TakeEvents(std::string_view value);
    bool TakeHolidays(std::string_view value);
    bool TakeTimeZone(std::string_view value);
    bool Fail(std::string reason);

    Action m_action = Action::Generate;
    CRunRequest m_request;
    std::optional<std::string> m_settingsFile;
    bool m_opensPage = false;
    bool m_verbose = false;
    std::string m_usageError;
};

}  // namespace quarnel
