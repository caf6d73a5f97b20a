// The generator's arguments come from scripts and shells: any list of them must end in one of
// the four actions, and a usage error must always say why.
#include "cli/CommandLine.h"
#include "run/RequestProblem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Month `month` stands in `year` of the request's calendar: 13 only in a year that has a
// thirteenth month (a Hebrew leap year, a Chinese year with a leap month). A year outside the
// engine's days has no count here; the run refuses it later, so any month up to 13 passes.
bool MonthOfYear(const quarnel::CRunRequest& request, int year, int month) {
    const int months = quarnel::RequestMonthsInYear(request, year);
    return month >= 1 && month <= (months > 0 ? months : 13);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // NUL separates the arguments, as in a process's argument vector.
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const quarnel::CCommandLine line(arguments);
    using Action = quarnel::CCommandLine::Action;
    switch (line.GetAction()) {
        case Action::UsageError:
            if (line.UsageError().empty() || line.UsageError().find('\n') != std::string::npos) {
                std::abort();
            }
            break;
        case Action::Generate: {
            const quarnel::CRunRequest& request = line.Request();
            if (request.outputPath.empty() ||
                !MonthOfYear(request, request.fromYear, request.fromMonth) ||
                !MonthOfYear(request, request.toYear, request.toMonth) ||
                quarnel::JudgeRequest(request)) {
                std::abort();
            }
            // The standard output holds one file, and has no page to open.
            if (line.WritesStandardOutput() &&
                (request.layout != quarnel::Layout::OneFile || line.OpensPage())) {
                std::abort();
            }
            break;
        }
        case Action::Help:
        case Action::Version:
            break;
    }
    return 0;
}
