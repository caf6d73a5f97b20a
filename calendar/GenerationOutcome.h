#pragma once

#include "GenerationOptions.h"

#include <string>
#include <vector>

namespace quarnel {

// What the range test says before anything is asked or written.
struct CRangeVerdict {
    enum class Kind { Valid, Backward, YearOutside };
    Kind kind = Kind::Valid;
    int year = 0;  // with YearOutside: the year as it was given
    // With YearOutside in another calendar: its name, and the first and the last of its years
    // that the engine's days hold whole. Empty for the Gregorian years.
    std::string calendar{};
    int firstYear = 0;
    int lastYear = 0;
};

// How a run ended. Paths are UTF-8; the front ends word them with the program's texts.
struct CGenerationOutcome {
    enum class Result {
        Written,        // every page written and closed
        Cancelled,      // the observer stopped the run; the pages written are complete, and a
                        // one file is left as it was
        Refused,        // the range did not pass the range test; nothing written
        CannotCreate,   // `file` could not be created (or names a folder)
        CannotWrite,    // `file` was created but could not be written completely
        CannotReplace,  // `file` stood there and could not be replaced; it keeps its bytes
    };
    Result result = Result::Written;
    std::string file;    // the failing file, by its full name
    std::string reason;  // the system's words for the failure
    Layout layout = Layout::OneFile;
    std::string chosenPath;  // the path that the user chose
    std::string baseName;    // one-file-per-month mode: the pages' base name
    std::string directory;   // one-file-per-month mode: their folder, trailing separator kept
    std::string firstPage;   // once a page is written: where a reader starts, the one file,
                             // the index of modern month pages, or else the first month's page
    long filesWritten = 0;
    long filesUnchanged = 0;  // of those written: already there byte for byte, left untouched
    long filesPlanned = 0;    // the pages the run set out to write, the index page included
    // The files written beside the pages (feed, data, style sheet), and of those the ones left
    // untouched.
    long companionFilesWritten = 0;
    long companionFilesUnchanged = 0;
    CRangeVerdict verdict;  // with Refused
    // Replaced pages that could not keep their owner and group and now belong to the user:
    // how many, the first of them by its full name, and the system's words for it.
    long ownerNotKept = 0;
    std::string ownerNotKeptFile;
    std::string ownerNotKeptReason;
    // Warnings that came up only as the run wrote, each naming its file: those of events
    // whose notes are expanded when the run reaches their years. None was said before.
    std::vector<std::string> warnings;
};

}  // namespace quarnel
