#pragma once

#include "calendar/GenerationOptions.h"
#include "calendar/LocaleNames.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// An iCalendar file given with --events or --holidays.
struct CEventFileArgument {
    std::string path;
    bool holidays = false;  // --holidays: its all-day events are holidays
    friend bool operator==(const CEventFileArgument&, const CEventFileArgument&) = default;
};

// The arguments of quarnel-gen read into the options of one run, the output path and the
// settings file, or into a request for help or the version, or into the reason why they
// cannot be used. Texts are kept as the bytes given, so a path reaches the file system
// unchanged.
class CCommandLine {
public:
    enum class Action { Generate, Help, Version, UsageError };

    // The arguments after the program's name, in order. Options and OUTPUT may come in any
    // order; "--" ends the options, so that an OUTPUT beginning with "-" can be given. An
    // option's value follows it as the next argument or after "=".
    explicit CCommandLine(const std::vector<std::string>& arguments);

    Action GetAction() const { return m_action; }
    const CGenerationOptions& Options() const { return m_options; }
    const std::string& OutputPath() const { return m_outputPath; }
    // Empty when the user's own store is to be read.
    const std::optional<std::string>& SettingsFile() const { return m_settingsFile; }
    // With the modern style: the names of the chosen language, whose first weekday is already
    // in the options where the week starts as the locale's does.
    const std::optional<CLocaleNames>& LocaleNames() const { return m_localeNames; }
    // --open: the written pages are to be shown in the user's browser.
    bool OpensPage() const { return m_opensPage; }
    // --verbose: a second closing line with how many pages were already up to date.
    bool Verbose() const { return m_verbose; }
    // The --events and --holidays files, in the order given.
    const std::vector<CEventFileArgument>& EventFiles() const { return m_eventFiles; }
    // --time-zone: the zone the event times are shown in; empty for the system's own.
    const std::optional<std::string>& TimeZone() const { return m_timeZone; }
    // With UsageError: one line, naming the argument at fault.
    const std::string& UsageError() const { return m_usageError; }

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
    bool TakeOpen(std::string_view);
    bool TakeVerbose(std::string_view);
    bool TakeEvents(std::string_view value);
    bool TakeHolidays(std::string_view value);
    bool TakeTimeZone(std::string_view value);
    bool Fail(std::string reason);

    Action m_action = Action::Generate;
    CGenerationOptions m_options;
    std::string m_outputPath;
    std::optional<std::string> m_settingsFile;
    bool m_opensPage = false;
    bool m_verbose = false;
    std::vector<CEventFileArgument> m_eventFiles;
    std::optional<std::string> m_timeZone;
    std::string m_usageError;
    std::string m_languageTag = "fr";  // as the page's lang attribute
    bool m_localeWeekStart = true;     // until --week-start names a weekday
    bool m_weekStartGiven = false;
    std::optional<CLocaleNames> m_localeNames;
};

}  // namespace quarnel
