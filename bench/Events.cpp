// Prints the figures of the iCalendar events: reading and expanding a personal calendar and
// a holiday calendar, the memory a 100 MB file needs, and quarnel-gen with and without
// events. Figures are printed, never judged. Usage: quarnel-bench-events WORK_FOLDER [REPS]
#include "calendar/CivilDays.h"
#include "events/CalendarFile.h"
#include "events/EventExpansion.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using namespace quarnel;

namespace {

// Takes a copy to sort, so callers keep their round order for RatioLine. An even count yields the
// upper of the two middle values, not their mean: of four values, the third smallest. The list
// must hold at least one value.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The goal is only text printed after the figure; nothing compares the value with it.
void Line(const std::string& what, double value, const char* unit, const char* goal) {
    std::printf("%-58s %12.3f %-6s %s\n", what.c_str(), value, unit, goal);
}

// A ratio as the median of the ratios within rounds, with their least and greatest.
void RatioLine(const std::string& what, const std::vector<double>& of,
               const std::vector<double>& to, const char* goal) {
    // Entry i of both lists must come from the same round. With 2 and 3 seconds against 1 and 2,
    // the ratios are 2 and 1.5, so the spread is 1.50 to 2.00 and Median picks 2. At least one
    // round is needed, as the least and greatest are read through iterators into the list.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < of.size() && i < to.size(); ++i) {
        ratios.push_back(of[i] / to[i]);
    }
    const auto [least, greatest] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-58s %12.3f %-6s %s (rounds %.2f to %.2f)\n", what.c_str(), Median(ratios), "x",
                goal, *least, *greatest);
}

// Uses the steady clock, so setting the system's time during a run cannot distort the result.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The last Sunday of March moves the offset to +0200 and the last Sunday of October moves it back.
// The TZID here must stay the same text as in the TZID parameters of the events, which refer to
// this definition by name. The text ends in a line break, so the first event can follow directly.
const char* const kParisZone =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\n"
    "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\n"
    "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n";

// Gives a local date-time such as 20260305T093000 for 5 March 2026, 9:30. The caller decides what
// it means, by appending Z for UTC or by putting a TZID parameter before it.
std::string Stamp(int year, int month, int day, int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d00", year, month, day, hour, minute);
    return text;
}

// A calendar program's export: a time-zone definition, then events with the fields such
// programs write, most of which the pages do not use.
void WriteEvent(std::ofstream& out, int index, const std::string& start, const std::string& end,
                const std::string& extra) {
    // The caller passes start, end and extra as whole lines with their own line breaks, or empty
    // to leave them out. The backslash before a comma is iCalendar's escape in text values. The
    // description is folded in the middle of a word: the line break and the one space after it are
    // dropped on reading, so "t" and "he" join to "the".
    out << "BEGIN:VEVENT\r\nUID:event-" << index << "@bench.example\r\n"
        << "DTSTAMP:20251201T080000Z\r\nCREATED:20251101T080000Z\r\n"
        << "LAST-MODIFIED:20251115T080000Z\r\nSEQUENCE:1\r\n"
        << start << end << extra << "SUMMARY:Meeting " << index << " with the planning team\r\n"
        << "LOCATION:Room " << index % 40 << "\\, second floor\r\n"
        << "DESCRIPTION:Agenda: figures\\, plans and the next steps. Bring the notes of t\r\n"
        << " he last meeting.\r\nTRANSP:OPAQUE\r\nCLASS:PUBLIC\r\nEND:VEVENT\r\n";
}

// 5,000 events of one year: 4,900 single ones (timed in Paris, in UTC, or all-day) and 100
// rules (weekly, monthly, daily with a count, yearly) begun in earlier years.
void WritePersonal(const fs::path& path) {
    // Binary mode leaves the written line ends as they are, CR LF as iCalendar asks. The stream
    // closes when the function returns, so the file is complete before main measures it.
    std::ofstream out(path, std::ios::binary);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarnel bench//EN\r\n" << kParisZone;
    for (int i = 0; i < 4900; ++i) {
        // Days stop at 28, so each month and day pair is a real date. The last digit of i picks
        // the kind: 0 is all-day, 1 is UTC, the rest are in Paris time, which makes 490, 490 and
        // 3,920 events. For example, i = 13 gives 14 February, 11:30 to 12:00 in Paris.
        const int month = i % 12 + 1;
        const int day = i % 28 + 1;
        const int hour = 8 + i % 10;
        if (i % 10 == 0) {
            char date[16];
            std::snprintf(date, sizeof date, "2026%02d%02d", month, day);
            WriteEvent(out, i, std::string("DTSTART;VALUE=DATE:") + date + "\r\n", "", "");
        } else if (i % 10 == 1) {
            // Here i ends in 1, so the hour is 9 each time and these events last from 9:00 to
            // 10:00 UTC.
            WriteEvent(out, i, "DTSTART:" + Stamp(2026, month, day, hour, 0) + "Z\r\n",
                       "DTEND:" + Stamp(2026, month, day, hour + 1, 0) + "Z\r\n", "");
        } else {
            WriteEvent(
                out, i, "DTSTART;TZID=Europe/Paris:" + Stamp(2026, month, day, hour, 30) + "\r\n",
                "DTEND;TZID=Europe/Paris:" + Stamp(2026, month, day, hour + 1, 0) + "\r\n", "");
        }
    }
    // The daily rule stops after ten days. It gets the indices ending in 3 or 8, so it begins in
    // 2018 or 2023 and is over before 2026: it costs reading and expanding but adds no day to that
    // year.
    const char* const rules[] = {"FREQ=WEEKLY", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH",
                                 "FREQ=MONTHLY;BYDAY=2TU", "FREQ=DAILY;COUNT=10", "FREQ=YEARLY"};
    for (int i = 0; i < 100; ++i) {
        // Start years run from 2015 to 2024, and each of the five rules gets twenty events.
        const int year = 2015 + i % 10;
        const std::string rule = rules[i % 5];
        // Numbering goes on from 4900, so no UID repeats one of the single events. The EXDATE
        // names the start's month, day and hour in 2026; for a yearly rule that is exactly its
        // occurrence of that year, while other rules lose one only if they fall on that moment.
        WriteEvent(
            out, 4900 + i,
            "DTSTART;TZID=Europe/Paris:" + Stamp(year, i % 12 + 1, i % 28 + 1, 9, 0) + "\r\n",
            "DTEND;TZID=Europe/Paris:" + Stamp(year, i % 12 + 1, i % 28 + 1, 10, 0) + "\r\n",
            "RRULE:" + rule + "\r\nEXDATE;TZID=Europe/Paris:" +
                Stamp(2026, i % 12 + 1, i % 28 + 1, 9, 0) + "\r\n");
    }
    out << "END:VCALENDAR\r\n";
}

// Twenty public holidays as a holiday service publishes them: yearly all-day rules.
void WriteHolidays(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarnel bench//EN\r\n";
    // Both kinds of yearly rule are covered: fixed dates through BYMONTHDAY, and counted weekdays
    // through BYDAY, where 3MO is the third Monday of the month and -1MO the last. All start in
    // 1990, which bounds the early end of the wide range they are expanded over.
    const char* const rules[] = {
        "BYMONTH=1;BYMONTHDAY=1",   "BYMONTH=5;BYMONTHDAY=1",   "BYMONTH=5;BYMONTHDAY=8",
        "BYMONTH=7;BYMONTHDAY=14",  "BYMONTH=8;BYMONTHDAY=15",  "BYMONTH=11;BYMONTHDAY=1",
        "BYMONTH=11;BYMONTHDAY=11", "BYMONTH=12;BYMONTHDAY=25", "BYMONTH=12;BYMONTHDAY=26",
        "BYMONTH=1;BYDAY=3MO",      "BYMONTH=2;BYDAY=3MO",      "BYMONTH=5;BYDAY=-1MO",
        "BYMONTH=9;BYDAY=1MO",      "BYMONTH=10;BYDAY=2MO",     "BYMONTH=11;BYDAY=4TH",
        "BYMONTH=6;BYMONTHDAY=19",  "BYMONTH=3;BYMONTHDAY=17",  "BYMONTH=10;BYMONTHDAY=3",
        "BYMONTH=4;BYDAY=-1FR",     "BYMONTH=6;BYDAY=1SA",
    };
    int index = 0;
    for (const char* rule : rules) {
        out << "BEGIN:VEVENT\r\nUID:holiday-" << index << "@bench.example\r\n"
            << "DTSTAMP:20251201T080000Z\r\nDTSTART;VALUE=DATE:19900101\r\n"
            << "RRULE:FREQ=YEARLY;" << rule << "\r\nSUMMARY:Holiday " << index
            << "\r\nTRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
        ++index;
    }
    out << "END:VCALENDAR\r\n";
}

// Does the whole path from the file on disk to the notes of the days first to last, and ends the
// program if the file cannot be read, so that no time is reported for a failed read. The count
// returned lets main print how much work the time stands for.
std::size_t ReadAndExpand(const fs::path& path, bool holidays, long long first, long long last) {
    auto read = CCalendarFile::Read(path.string(), holidays);
    if (std::holds_alternative<CEventFileError>(read)) {
        std::fprintf(stderr, "bench: %s\n", std::get<CEventFileError>(read).Text().c_str());
        std::exit(1);
    }
    CEventExpansion expansion(first, last, *CTimeZone::Named("Europe/Paris"));
    expansion.Add(std::get<CCalendarFile>(read));
    return expansion.TakeNotes().Size();
}

// The cost of one child process. The seconds run from before the fork until the child has been
// waited for, so starting and ending the process are included.
struct CProcessFigures {
    double seconds;
    double cpuSeconds;  // user and system
    long peakKilobytes;
};

// Runs work in a child process, for its time and its own peak memory.
CProcessFigures InChild(const std::function<int()>& work) {
    // Text still buffered here would be copied into the child by the fork, and reopening stdout
    // there would write it out a second time.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The figures are the parent's to print; a child that cannot silence its output
        // would garble them, so it gives up.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            _exit(1);
        }
        // Leaves by _exit, so the child does not run the parent's exit handlers or flush its
        // copies of the parent's streams.
        _exit(work());
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. The totals getrusage keeps for children would mix
    // in the earlier runs, and their peak would be the largest of them all.
    wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal or with a nonzero status stops the whole benchmark, so a failed
    // run never enters a median.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: a measured run failed\n");
        std::exit(1);
    }
    const auto cpu = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    // Processor time is user plus system time, and ru_maxrss is in kilobytes on Linux.
    return {seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

// The first element must be the program's path, since execv does not search PATH. The argument
// list has to end in a null pointer, and its pointers stay valid because the child has its own
// copy of the parent's strings.
CProcessFigures RunGen(const std::vector<std::string>& argv) {
    return InChild([&argv] {
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails, as a successful call does not return. The nonzero status
        // makes InChild stop the benchmark.
        return 127;
    });
}

// A 100 MB calendar of single events, written once.
void WriteLarge(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarnel bench//EN\r\n" << kParisZone;
    // The size is checked before each event, so the file ends slightly above 100,000,000 bytes, by
    // part of one event and the closing line.
    for (int i = 0; out.tellp() < 100'000'000; ++i) {
        const int year = 2000 + i % 30;
        WriteEvent(
            out, i,
            "DTSTART;TZID=Europe/Paris:" + Stamp(year, i % 12 + 1, i % 28 + 1, 9, 0) + "\r\n",
            "DTEND;TZID=Europe/Paris:" + Stamp(year, i % 12 + 1, i % 28 + 1, 10, 0) + "\r\n", "");
    }
    out << "END:VCALENDAR\r\n";
}

// A million short events as a program exports them: UID, stamp, start, end and summary.
void WriteShort(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarnel bench//EN\r\n";
    // These events are in UTC, so no time-zone definition is written.
    for (int i = 0; i < 1'000'000; ++i) {
        const int month = i % 12 + 1;
        const int day = i % 28 + 1;
        out << "BEGIN:VEVENT\r\nUID:" << i << "@bench.example\r\nDTSTAMP:20251201T080000Z\r\n"
            << "DTSTART:" << Stamp(2026, month, day, 9, 0)
            << "Z\r\nDTEND:" << Stamp(2026, month, day, 10, 0) << "Z\r\nSUMMARY:Event " << i
            << "\r\nEND:VEVENT\r\n";
    }
    out << "END:VCALENDAR\r\n";
}

// The peak memory of reading one file in a child, against the file's size.
void ReadingMemory(const char* what, const fs::path& path) {
    const double megabytes = static_cast<double>(fs::file_size(path)) / 1e6;
    // A forked child starts with the parent's pages counted in its peak. A child that does nothing
    // measures that share, and subtracting it leaves what reading the file added.
    const CProcessFigures idle = InChild([] { return 0; });
    const CProcessFigures reading = InChild([&] {
        auto read = CCalendarFile::Read(path.string());
        return std::holds_alternative<CCalendarFile>(read) ? 0 : 1;
    });
    // Kilobytes become bytes here. The lines below divide by 1,048,576 for MiB, while the file's
    // size is in units of 1,000,000 bytes: 200 MiB used on a 100 MB file is 209,715,200 bytes, a
    // ratio of about 2.1.
    const double used = static_cast<double>(reading.peakKilobytes - idle.peakKilobytes) * 1024.0;
    std::printf("%s: %.1f MB\n", what, megabytes);
    Line(std::string(what) + ": read", reading.seconds, "s", "");
    Line(std::string(what) + ": peak memory above an idle child", used / 1048576.0, "MiB", "");
    Line(std::string(what) + ": peak memory per byte of the file", used / (megabytes * 1e6), "x",
         "goal under 2");
}

}  // namespace

// Writes the two calendars first, as all later stages read them, then measures quarnel-gen's
// memory, reading and expansion in this process, quarnel-gen's times, and last the two big files.
// The stages with quarnel-gen exist only when QUARNEL_GEN is defined at build time, as the
// program's path.
int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarnel-bench-events WORK_FOLDER [REPETITIONS]\n");
        return 2;
    }
    const fs::path work = argv[1];
    // Text that is not a number counts as 0 and is raised to 1, so each list of figures has at
    // least one value for Median.
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    fs::create_directories(work);
    const fs::path personal = work / "personal.ics";
    const fs::path holidays = work / "holidays.ics";
    WritePersonal(personal);
    WriteHolidays(holidays);

    const long long year2026 = DaysFromCivil(2026, 1, 1);
    const long long end2026 = DaysFromCivil(2026, 12, 31);
    const long long fullFirst = DaysFromCivil(100, 1, 1);
    const long long fullLast = DaysFromCivil(9999, 12, 31);

#ifdef QUARNEL_GEN
    // A child's peak memory counts the pages of the parent it was forked from until it runs
    // quarnel-gen, so these runs come before the parent reads any calendar itself.
    std::vector<double> fullBareMemory;
    std::vector<double> fullHolidaysMemory;
    for (int i = 0; i < repetitions; ++i) {
        const std::vector<std::string> full = {QUARNEL_GEN,
                                               "--one-file",
                                               "--from",
                                               "100-01",
                                               "--to",
                                               "9999-12",
                                               "--time-zone=Europe/Paris",
                                               (work / "full.html").string()};
        std::vector<std::string> noted = full;
        // Inserted before the last element, so the output page stays the final argument. Both runs
        // write the same page, which does not matter here as only their memory is kept.
        noted.insert(noted.end() - 1, {"--holidays", holidays.string()});
        fullBareMemory.push_back(static_cast<double>(RunGen(full).peakKilobytes) / 1024.0);
        fullHolidaysMemory.push_back(static_cast<double>(RunGen(noted).peakKilobytes) / 1024.0);
    }
#endif

    std::vector<double> personalTimes;
    std::vector<double> holidayTimes;
    std::size_t personalNotes = 0;
    std::size_t holidayNotes = 0;
    // Both calendars are read in each round, so a slow spell of the machine touches both. The
    // counts are overwritten each time; the input is the same, so the last ones stand for all
    // rounds.
    for (int i = 0; i < repetitions; ++i) {
        personalTimes.push_back(
            Seconds([&] { personalNotes = ReadAndExpand(personal, false, year2026, end2026); }));
        holidayTimes.push_back(
            Seconds([&] { holidayNotes = ReadAndExpand(holidays, true, fullFirst, fullLast); }));
    }
    std::printf("personal calendar: %zu bytes, %zu notes in 2026\n",
                static_cast<std::size_t>(fs::file_size(personal)), personalNotes);
    Line("personal calendar, 2026: read and expand", Median(personalTimes) * 1000, "ms", "");
    std::printf("holidays: %zu notes from 100 to 9999\n", holidayNotes);
    Line("twenty yearly holidays, 100 to 9999: read and expand", Median(holidayTimes) * 1000, "ms",
         "");

#ifdef QUARNEL_GEN
    const std::string gen = QUARNEL_GEN;
    const std::string zone = "--time-zone=Europe/Paris";
    std::vector<double> bare;
    std::vector<double> withEvents;
    std::vector<CProcessFigures> fullBare;
    std::vector<CProcessFigures> fullHolidays;
    // Each full run writes a new page of its own, into a folder cleared (and synced) before
    // it, so that neither pays for replacing the other's page; the order turns each round.
    const auto fullRun = [&](bool withHolidays) {
        const fs::path page = work / (withHolidays ? "full-holidays.html" : "full.html");
        fs::remove(page);
        sync();
        std::vector<std::string> arguments = {gen,    "--one-file", "--from", "100-01",
                                              "--to", "9999-12",    zone,     page.string()};
        if (withHolidays) {
            arguments.insert(arguments.end() - 1, {"--holidays", holidays.string()});
        }
        (withHolidays ? fullHolidays : fullBare).push_back(RunGen(arguments));
    };
    // Round 0 runs without holidays first, round 1 with them first. Each round adds exactly one
    // entry to both lists, which is what lets RatioLine pair them by index.
    for (int i = 0; i < repetitions; ++i) {
        fullRun(i % 2 != 0);
        fullRun(i % 2 == 0);
        bare.push_back(RunGen({gen, "--from", "2026-01", "--to", "2026-12", zone,
                               (work / "year.html").string()})
                           .seconds);
        withEvents.push_back(RunGen({gen, "--from", "2026-01", "--to", "2026-12", zone, "--events",
                                     personal.string(), (work / "year.html").string()})
                                 .seconds);
    }
    // The full pages go before the big calendars are written, which frees their space on the disk.
    // The two small calendars stay in the work folder.
    fs::remove(work / "full.html");
    fs::remove(work / "full-holidays.html");
    // This and the next function keep the order of the rounds, which RatioLine relies on.
    const auto wall = [](const std::vector<CProcessFigures>& runs) {
        std::vector<double> seconds;
        for (const CProcessFigures& run : runs) {
            seconds.push_back(run.seconds);
        }
        return seconds;
    };
    const auto cpu = [](const std::vector<CProcessFigures>& runs) {
        std::vector<double> seconds;
        for (const CProcessFigures& run : runs) {
            seconds.push_back(run.cpuSeconds);
        }
        return seconds;
    };
    Line("quarnel-gen, 2026 per month, no events", Median(bare) * 1000, "ms", "");
    Line("quarnel-gen, 2026 per month, the personal calendar", Median(withEvents) * 1000, "ms",
         "goal well under 100");
    Line("quarnel-gen, 100 to 9999 in one file, no events", Median(wall(fullBare)), "s", "");
    Line("quarnel-gen, 100 to 9999 in one file, twenty holidays", Median(wall(fullHolidays)), "s",
         "");
    RatioLine("quarnel-gen, twenty holidays: ratio to no events", wall(fullHolidays),
              wall(fullBare), "goal <= 2");
    Line("quarnel-gen, 100 to 9999 in one file, no events: processor", Median(cpu(fullBare)), "s",
         "");
    Line("quarnel-gen, 100 to 9999 in one file, twenty holidays: processor",
         Median(cpu(fullHolidays)), "s", "");
    RatioLine("quarnel-gen, twenty holidays: processor's ratio to no events", cpu(fullHolidays),
              cpu(fullBare), "");
    Line("quarnel-gen, 100 to 9999 in one file, no events: peak memory", Median(fullBareMemory),
         "MiB", "");
    Line("quarnel-gen, 100 to 9999 in one file, twenty holidays: peak memory",
         Median(fullHolidaysMemory), "MiB", "");
    // Unlike the time ratios, this one divides two medians. The figures come from the earlier
    // memory runs, not from the timed ones.
    Line("quarnel-gen, twenty holidays: peak memory's ratio to no events",
         Median(fullHolidaysMemory) / Median(fullBareMemory), "x", "goal <= 1.5");
#endif

    // Each big file is removed before the next is written, so the folder needs room for only one
    // at a time. The parent has read calendars by now, and the idle child in ReadingMemory
    // accounts for the memory that left behind.
    const fs::path large = work / "large.ics";
    WriteLarge(large);
    ReadingMemory("large calendar", large);
    fs::remove(large);
    const fs::path short_ = work / "short.ics";
    WriteShort(short_);
    ReadingMemory("a million short events", short_);
    fs::remove(short_);
    return 0;
}
