#include "CommandLine.h"
#include "Messages.h"
#include "OpenInBrowser.h"
#include "ProgressLine.h"
#include "StandardOutputFiles.h"

#include "calendar/ChosenPath.h"
#include "calendar/DiskFileSystem.h"
#include "run/RunAssembly.h"
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"
#include "texts/OutcomeText.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
// shellapi.h needs the declarations of windows.h before it.
#include <windows.h>

#include <shellapi.h>
#else
#include <signal.h>
#endif

namespace {

using quarnel::CCommandLine;
using quarnel::CGenerationOutcome;
using quarnel::CMessages;
namespace strings = quarnel::strings;

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// As a shell reports a command ended by Ctrl+C.
constexpr int kExitInterrupted = 130;

// The generator's own messages, translated with the program's texts.
constexpr std::string_view kUserSettingsUnreadable =
    QT_TRANSLATE_NOOP("quarnel::strings",
                      "warning: the settings file %s could NOT be read (%s); the pages get the "
                      "default colours.");
constexpr std::string_view kInterrupted =
    QT_TRANSLATE_NOOP("quarnel::strings", "The run was interrupted: %d of %d pages written.");
constexpr std::string_view kUnchanged =
    QT_TRANSLATE_NOOP("quarnel::strings", "%d of the %d pages were already up to date.");
constexpr std::string_view kProgress =
    QT_TRANSLATE_NOOP("quarnel::strings", "writing %s, %d of %d months done");

// Stops the reading of the calendar files; lock-free, so that the signal handler may set it.
std::atomic<bool> g_readingStopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnStopSignal(int /*signal*/) {
    g_readingStopped.store(true);
    quarnel::CDiskFileSystem::RequestStop();
}

// Ctrl+C, a kill and a closed terminal end the run after the page being written, whose
// temporary file is removed; a signal the caller had set to be ignored stays ignored.
// Returns the signals caught.
std::vector<int> CatchStopSignals() {
    std::vector<int> caught;
#ifdef _WIN32
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    caught = {SIGINT, SIGTERM};
#else
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a write waiting on a pipe gives up when the signal comes.
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN &&
            sigaction(signal, &action, nullptr) == 0) {
            caught.push_back(signal);
        }
    }
#endif
    return caught;
}

// The run asks after every month whether to go on, and shows how far it is on a terminal.
class CRunObserver : public quarnel::IRunObserver {
public:
    using Clock = quarnel::CProgressLine::Clock;

    CRunObserver(const CMessages& messages, bool showsProgress)
        : m_messages(messages),
          m_progress(strings::Translated(kProgress), Clock::now()),
          m_showsProgress(showsProgress) {}
    ~CRunObserver() override { m_messages.Terminal(m_progress.Clear()); }
    CRunObserver(const CRunObserver&) = delete;
    CRunObserver& operator=(const CRunObserver&) = delete;

    bool MonthWritten(quarnel::CMonth month, long done, long total) override {
        if (m_showsProgress) {
            m_messages.Terminal(m_progress.Update(month, done, total, Clock::now()));
        }
        return !quarnel::CDiskFileSystem::StopRequested();
    }

private:
    const CMessages& m_messages;
    quarnel::CProgressLine m_progress;
    bool m_showsProgress;
};

// The arguments as UTF-8, the engine's text for paths. Windows hands narrow arguments over in
// the ANSI code page, which cannot hold every name, so they are taken from the wide command line.
std::vector<std::string> Utf8Arguments(int argc, char* argv[]) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::u8string text = std::filesystem::path(wide[i]).u8string();
        arguments.emplace_back(text.begin(), text.end());
    }
    LocalFree(wide);
    return arguments;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

// The save prompt answers with a full path; a relative OUTPUT is taken from the working
// folder, so that the messages name the files where they can be found.
std::string AbsolutePath(const std::string& given) {
    return quarnel::CDiskFileSystem::AbsolutePath(given);
}

// QSettings takes a missing or unreadable file for an empty store; here that would be a
// typing mistake silently answered with the default colours. Only a regular file is opened:
// a pipe would hold the run up until something wrote to it.
std::string SettingsFileProblem(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) {
        return std::generic_category().message(error.value());
    }
    if (std::filesystem::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory).message();
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::string(quarnel::CDiskFileSystem::kNotRegularFile);
    }
#ifdef _WIN32
    std::FILE* stream = _wfopen(file.c_str(), L"rb");
#else
    std::FILE* stream = std::fopen(file.c_str(), "rb");
#endif
    if (stream == nullptr) {
        return std::generic_category().message(errno);
    }
    std::fclose(stream);
    return {};
}

// The user's own store may well not exist yet; one that exists and cannot be read is worth a
// word before the pages come out in the default colours.
void WarnOfUnreadableUserStore(const quarnel::CSettingsStore& store, const CMessages& messages) {
#ifndef _WIN32
    const std::filesystem::path file =
        quarnel::CChosenPath::FromUtf8(store.Location().toStdString());
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        return;
    }
    const std::string problem = SettingsFileProblem(file);
    if (!problem.empty()) {
        messages.Say(strings::Format(strings::Translated(kUserSettingsUnreadable),
                                     {quarnel::CChosenPath::ToUtf8(file), problem}));
    }
#else
    (void)store;
    (void)messages;
#endif
}

// A stored colour that the pages cannot take gives way to its default, and the user is told
// which, so that a damaged settings file does not pass unnoticed.
void WarnOfRejectedColors(const quarnel::CSettingsStore& store, const CMessages& messages) {
    for (const quarnel::CColorRoleLayout& layout : quarnel::kColorRoles) {
        const quarnel::CColorReading reading = quarnel::ReadColor(store, layout.role);
        if (reading.rejected) {
            messages.Say(strings::Format(
                strings::Translated(strings::kColorRejected),
                {strings::Quoted(*reading.rejected), layout.section, reading.text}));
        }
    }
}

// The request with OUTPUT and the calendar files taken from the working folder; "-" stays
// the standard output.
quarnel::CRunRequest FullPaths(quarnel::CRunRequest request, bool standardOutput) {
    if (!standardOutput) {
        request.outputPath = AbsolutePath(request.outputPath);
    }
    for (quarnel::CEventSource& file : request.eventFiles) {
        file.path = AbsolutePath(file.path);
    }
    return request;
}

// A PDF's sheets are drawn by Qt's graphical part, which starts a platform. The generator
// shows no window, so unless the user named a platform it takes the offscreen one, which needs
// no display server: a run over ssh or from cron, or with a display that is gone, draws the
// same sheets, in the same fonts of the system's font configuration.
void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// As the platform starts, Qt looks in the user's runtime folder; where the session set none
// (root over ssh, cron, a container) it says so on the standard error, which carries this
// program's messages alone, and leaves a folder of its own in the temporary folder. A private
// folder of the run, gone when the platform has started, stands in; the environment is then
// as the user left it, so that a viewer --open starts finds its own.
std::unique_ptr<QGuiApplication> StartGraphicalPart(int& argc, char* argv[]) {
    UseOffscreenPlatform();
#if !defined(_WIN32) && !defined(__APPLE__)
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/quarnel-gen-XXXXXX"));
        if (runtime.isValid()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        }
        auto application = std::make_unique<QGuiApplication>(argc, argv);
        qunsetenv("XDG_RUNTIME_DIR");
        return application;
    }
#endif
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool Succeeded(const CGenerationOutcome& outcome) {
    return outcome.result == CGenerationOutcome::Result::Written ||
           outcome.result == CGenerationOutcome::Result::Cancelled;
}

int Generate(const CCommandLine& line, const std::vector<int>& stopSignals) {
    CMessages messages(line.GetVerbosity());
    std::unique_ptr<quarnel::CSettingsStore> store;
    if (line.SettingsFile()) {
        const std::filesystem::path file =
            quarnel::CChosenPath::FromUtf8(AbsolutePath(*line.SettingsFile()));
        const std::string problem = SettingsFileProblem(file);
        if (!problem.empty()) {
            messages.Say(strings::WithReason(
                strings::Format(strings::Translated(strings::kSettingsUnreadable),
                                {quarnel::CChosenPath::ToUtf8(file)}),
                problem));
            return kExitFailed;
        }
        store = std::make_unique<quarnel::CSettingsStore>(
            QString::fromUtf8(quarnel::CChosenPath::ToUtf8(file)));
    } else {
        store = std::make_unique<quarnel::CSettingsStore>();
        WarnOfUnreadableUserStore(*store, messages);
    }
    WarnOfRejectedColors(*store, messages);

    const quarnel::CRunRequest request = FullPaths(line.Request(), line.WritesStandardOutput());
    if (line.WritesStandardOutput() ||
        quarnel::CStandardOutputFiles::IsStandardOutput(request.outputPath)) {
        messages.PageOnStandardOutput();
    }
    // Every calendar file is read and checked before a page is written.
    // A signal while a file is read ends the run as an interruption, not as a failed file.
    quarnel::CRunAssembly assembly(request, *store,
                                   {.cancel = &g_readingStopped, .stopSignals = stopSignals});
    switch (assembly.StoppedBy()) {
        case quarnel::CRunAssembly::Stop::Problem:
            messages.Say(CCommandLine::ProblemText(*assembly.Problem()) +
                         "\nTry 'quarnel-gen --help' for more information.");
            return kExitUsage;
        case quarnel::CRunAssembly::Stop::EventFile:
            messages.Say(assembly.EventError()->Text());
            return kExitFailed;
        // Only a signal cancels the reading; the run ends below as interrupted.
        case quarnel::CRunAssembly::Stop::Cancelled:
        case quarnel::CRunAssembly::Stop::Refused:
        case quarnel::CRunAssembly::Stop::None:
            break;
    }
    for (const std::string& warning : assembly.Warnings()) {
        messages.Say("warning: " + warning);
    }
    quarnel::CDiskFileSystem disk;
    quarnel::CStandardOutputFiles standardOutput;
    quarnel::IFileSystem& files =
        line.WritesStandardOutput() ? static_cast<quarnel::IFileSystem&>(standardOutput) : disk;
    CGenerationOutcome outcome;
    if (!quarnel::CDiskFileSystem::StopRequested()) {
        CRunObserver observer(
            messages,
            quarnel::CProgressLine::Wanted(quarnel::CStandardOutputFiles::StandardErrorIsTerminal(),
                                           line.GetVerbosity()));
        outcome = assembly.Write(request.outputPath, files, &observer);
    }
    for (const std::string& warning : outcome.warnings) {
        messages.Say("warning: " + warning);
    }
    if (quarnel::CDiskFileSystem::StopRequested()) {
        // A run stopped before its first page has planned none; the count is then the months'.
        const long pages =
            outcome.filesPlanned > 0
                ? outcome.filesPlanned
                : (request.layout == quarnel::Layout::FilePerMonth ? assembly.MonthCount() : 1);
        messages.Say(
            strings::Format(strings::Translated(kInterrupted),
                            {std::to_string(outcome.filesWritten), std::to_string(pages)}));
        return kExitInterrupted;
    }
    if (const std::optional<std::string> warning = strings::OwnerWarning(outcome)) {
        messages.Say(*warning);
    }
    // The generator has no Cancel, so every run ends with a message (a successful one only
    // without --quiet); a failure also gives the system's reason.
    const std::string text = strings::OutcomeText(outcome);
    if (!Succeeded(outcome)) {
        messages.Say(text);
        return kExitFailed;
    }
    const bool said = messages.Closing(text) &&
                      messages.Detail(strings::Format(strings::Translated(kUnchanged),
                                                      {std::to_string(outcome.filesUnchanged),
                                                       std::to_string(outcome.filesWritten)}));
    // The pages are written whether or not a browser shows them, so the exit status stays 0.
    if (line.OpensPage() && outcome.result == CGenerationOutcome::Result::Written &&
        !quarnel::OpenInBrowser(outcome.firstPage)) {
        messages.Say(
            strings::Format(strings::Translated(strings::kPageNotOpened), {outcome.firstPage}));
    }
    return said ? kExitWritten : kExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // The messages name files in UTF-8, which a console shows right only when told.
    SetConsoleOutputCP(CP_UTF8);
#endif
    const std::vector<int> stopSignals = CatchStopSignals();
    const CCommandLine line(Utf8Arguments(argc, argv));
    switch (line.GetAction()) {
        case CCommandLine::Action::Help:
            return CMessages::PrintOutput(CCommandLine::HelpText(), kExitWritten);
        case CCommandLine::Action::Version:
            return CMessages::PrintOutput(CCommandLine::VersionText(), kExitWritten);
        case CCommandLine::Action::UsageError:
            CMessages::Print(stderr, "quarnel-gen: " + line.UsageError() +
                                         "\nTry 'quarnel-gen --help' for more information.\n");
            return kExitUsage;
        case CCommandLine::Action::Generate:
            break;
    }
    // The run's messages follow the user's language; the help and the usage errors, which
    // name the options as they are typed, stay English.
    std::unique_ptr<QCoreApplication> application;
    if (line.Request().format == quarnel::OutputFormat::Pdf) {
        application = StartGraphicalPart(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    strings::InstallTranslations(QLocale::system());
    return Generate(line, stopSignals);
}
