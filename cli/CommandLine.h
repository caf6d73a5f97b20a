#pragma once

#include "calendar/GenerationOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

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
    // --verbose: a second closing line with how many pages were already up to date.
    bool Verbose() const { return m_verbose; }
    // With UsageError: one line, naming the argument at fault.
    const std::string& UsageError() const { return m_usageError; }

    static std::string HelpText();
    static std::string VersionText();

private:
    bool Parse(const std::vector<std::string>& arguments);
    bool TakeOption(std::string_view name, const std::optional<std::string>& inlineValue,
                    const std::vector<std::string>& arguments, std::size_t& next);
    bool TakeOutput(const std::string& argument);
    bool Fail(std::string reason);

    Action m_action = Action::Generate;
    CGenerationOptions m_options;
    std::string m_outputPath;
    std::optional<std::string> m_settingsFile;
    bool m_verbose = false;
    std::string m_usageError;
};

}  // namespace quarnel
