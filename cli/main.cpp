#include "CommandLine.h"
#include "OpenInBrowser.h"

#include "calendar/ChosenPath.h"
#include "calendar/DiskFileSystem.h"
#include "run/RunAssembly.h"
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"
#include "texts/OutcomeText.h"
#include "texts/ProgramLanguage.h"
#include "texts/StringTable.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QString>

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
namespace strings = quarnel::strings;

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// As a shell reports a command ended by Ctrl+C.
constexpr int kExitInterrupted = 130;

// The generator's own messages, translated with the program's texts.
constexpr std::string_view kUserSettingsUnreadable =
    QT_TRANSLATE_NOOP("quarnel::strings",
                      "quarnel-gen: warning: the settings file %s could NOT be read (%s); the "
                      "pages get the default colours.");
constexpr std::string_view kInterrupted =
    QT_TRANSLATE_NOOP("quarnel::strings", "The run was interrupted: %d of %d pages written.");
constexpr std::string_view kUnchanged =
    QT_TRANSLATE_NOOP("quarnel::strings", "%d of the %d pages were already up to date.");
constexpr std::string_view kOutputFailed =
    QT_TRANSLATE_NOOP("quarnel::strings", "quarnel-gen: cannot write the standard output (%s)");

// False when the text did not reach the stream: a full disk behind stdout is a failure too.
bool Print(std::FILE* stream, const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written;
}

// A failed write of the standard output goes to the standard error, and the status says so.
int PrintOut(const std::string& text, int status) {
    if (Print(stdout, text)) {
        return status;
    }
    const std::string reason = std::generic_category().message(errno);
    Print(stderr, strings::Format(strings::Translated(kOutputFailed), {reason}) + "\n");
    return kExitFailed;
}

void OnStopSignal(int /*signal*/) {
    quarnel::CDiskFileSystem::RequestStop();
}

// Ctrl+C, a kill and a closed terminal end the run after the page being written, whose
// temporary file is removed; a signal the caller had set to be ignored stays ignored.
void CatchStopSignals() {
#ifdef _WIN32
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
#else
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a write waiting on a pipe gives up when the signal comes.
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
#endif
}

// The run asks after every month whether to go on.
class CStopObserver : public quarnel::IRunObserver {
public:
    bool MonthWritten(quarnel::CMonth, long, long) override {
        return !quarnel::CDiskFileSystem::StopRequested();
    }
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
void WarnOfUnreadableUserStore(const quarnel::CSettingsStore& store) {
#ifndef _WIN32
    const std::filesystem::path file =
        quarnel::CChosenPath::FromUtf8(store.Location().toStdString());
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        return;
    }
    const std::string problem = SettingsFileProblem(file);
    if (!problem.empty()) {
        Print(stderr, strings::Format(strings::Translated(kUserSettingsUnreadable),
                                      {quarnel::CChosenPath::ToUtf8(file), problem}) +
                          "\n");
    }
#else
    (void)store;
#endif
}

// A stored colour that the pages cannot take gives way to its default, and the user is told
// which, so that a damaged settings file does not pass unnoticed.
void WarnOfRejectedColors(const quarnel::CSettingsStore& store) {
    for (const quarnel::CColorRoleLayout& layout : quarnel::kColorRoles) {
        const quarnel::CColorReading reading = quarnel::ReadColor(store, layout.role);
        if (reading.rejected) {
            Print(stderr, "quarnel-gen: " +
                              strings::Format(strings::Translated(strings::kColorRejected),
                                              {strings::Quoted(*reading.rejected), layout.section,
                                               reading.text}) +
                              "\n");
        }
    }
}

// The request with OUTPUT and the calendar files taken from the working folder.
quarnel::CRunRequest FullPaths(quarnel::CRunRequest request) {
    request.outputPath = AbsolutePath(request.outputPath);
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

bool Succeeded(const CGenerationOutcome& outcome) {
    return outcome.result == CGenerationOutcome::Result::Written ||
           outcome.result == CGenerationOutcome::Result::Cancelled;
}

int Generate(const CCommandLine& line) {
    std::unique_ptr<quarnel::CSettingsStore> store;
    if (line.SettingsFile()) {
        const std::filesystem::path file =
            quarnel::CChosenPath::FromUtf8(AbsolutePath(*line.SettingsFile()));
        const std::string problem = SettingsFileProblem(file);
        if (!problem.empty()) {
            Print(stderr, strings::WithReason(
                              strings::Format(strings::Translated(strings::kSettingsUnreadable),
                                              {quarnel::CChosenPath::ToUtf8(file)}),
                              problem) +
                              "\n");
            return kExitFailed;
        }
        store = std::make_unique<quarnel::CSettingsStore>(
            QString::fromUtf8(quarnel::CChosenPath::ToUtf8(file)));
    } else {
        store = std::make_unique<quarnel::CSettingsStore>();
        WarnOfUnreadableUserStore(*store);
    }
    WarnOfRejectedColors(*store);

    const quarnel::CRunRequest request = FullPaths(line.Request());
    // Every calendar file is read and checked before a page is written.
    quarnel::CRunAssembly assembly(request, *store);
    switch (assembly.StoppedBy()) {
        case quarnel::CRunAssembly::Stop::Problem:
            Print(stderr, "quarnel-gen: " + CCommandLine::ProblemText(*assembly.Problem()) +
                              "\nTry 'quarnel-gen --help' for more information.\n");
            return kExitUsage;
        case quarnel::CRunAssembly::Stop::EventFile:
            Print(stderr, "quarnel-gen: " + assembly.EventError()->Text() + "\n");
            return kExitFailed;
        case quarnel::CRunAssembly::Stop::Refused:
        case quarnel::CRunAssembly::Stop::None:
            break;
    }
    for (const std::string& warning : assembly.Warnings()) {
        Print(stderr, "quarnel-gen: warning: " + warning + "\n");
    }
    quarnel::CDiskFileSystem disk;
    CStopObserver observer;
    CGenerationOutcome outcome;
    if (!quarnel::CDiskFileSystem::StopRequested()) {
        outcome = assembly.Write(request.outputPath, disk, &observer);
    }
    if (quarnel::CDiskFileSystem::StopRequested()) {
        const long pages =
            request.layout == quarnel::Layout::FilePerMonth ? assembly.MonthCount() : 1;
        Print(stderr,
              strings::Format(strings::Translated(kInterrupted),
                              {std::to_string(outcome.filesWritten), std::to_string(pages)}) +
                  "\n");
        return kExitInterrupted;
    }
    if (const std::optional<std::string> warning = strings::OwnerWarning(outcome)) {
        Print(stderr, "quarnel-gen: " + *warning + "\n");
    }
    // The generator has no Cancel, so every run ends with a message; a failure also gives the
    // system's reason.
    std::string text = strings::OutcomeText(outcome);
    if (!Succeeded(outcome)) {
        Print(stderr, text + "\n");
        return kExitFailed;
    }
    text += "\n";
    if (line.Verbose()) {
        text += strings::Format(strings::Translated(kUnchanged),
                                {std::to_string(outcome.filesUnchanged),
                                 std::to_string(outcome.filesWritten)}) +
                "\n";
    }
    const int status = PrintOut(text, kExitWritten);
    // The pages are written whether or not a browser shows them, so the exit status stays 0.
    if (line.OpensPage() && outcome.result == CGenerationOutcome::Result::Written &&
        !quarnel::OpenInBrowser(outcome.firstPage)) {
        Print(stderr,
              strings::Format(strings::Translated(strings::kPageNotOpened), {outcome.firstPage}) +
                  "\n");
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // The messages name files in UTF-8, which a console shows right only when told.
    SetConsoleOutputCP(CP_UTF8);
#endif
    CatchStopSignals();
    const CCommandLine line(Utf8Arguments(argc, argv));
    switch (line.GetAction()) {
        case CCommandLine::Action::Help:
            return PrintOut(CCommandLine::HelpText(), kExitWritten);
        case CCommandLine::Action::Version:
            return PrintOut(CCommandLine::VersionText(), kExitWritten);
        case CCommandLine::Action::UsageError:
            Print(stderr, "quarnel-gen: " + line.UsageError() +
                              "\nTry 'quarnel-gen --help' for more information.\n");
            return kExitUsage;
        case CCommandLine::Action::Generate:
            break;
    }
    // The run's messages follow the user's language; the help and the usage errors, which
    // name the options as they are typed, stay English.
    std::unique_ptr<QCoreApplication> application;
    if (line.Request().format == quarnel::OutputFormat::Pdf) {
        UseOffscreenPlatform();
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    strings::InstallTranslations(QLocale::system());
    return Generate(line);
}
