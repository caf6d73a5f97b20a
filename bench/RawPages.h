#pragma once

#include "PageSet.h"

#include <string>
#include <vector>

namespace quarnel::bench {

// The ways to put a set of pages on disk with nothing but the system calls, each page handed
// to the system in writes of at most 256 KiB, as the run's own buffer hands them over.
enum class RawMethod {
    // open with O_CREAT | O_TRUNC, write, close: creating, or truncating an earlier page.
    TruncateAndWrite,
    // open without O_TRUNC, pwrite from the start, ftruncate to the new length, close.
    RewriteInPlace,
    // a new file under a temporary name (O_EXCL), write, close, rename over the page.
    TemporaryAndRename,
    // unlink the page, create it anew (O_EXCL), write, close.
    UnlinkAndCreate,
    // A page replaced whole, or left as it is when its bytes are the same, with the calls the
    // disk layer makes: open the page for reading (O_NOFOLLOW | O_NONBLOCK | O_NOCTTY), fstat,
    // and pread each piece to compare; at the first difference access, a temporary file
    // (O_EXCL | O_NOFOLLOW), flock, fstat, fchown and fchmod to the old page's, flistxattr,
    // the write, dup, close, rename over the page, close the duplicate and the old page. Where
    // no page stands, a temporary file, the write, close and rename.
    CompareThenReplace,
    // An unnamed file in the folder (O_TMPFILE), write, then linkat to the page's name, close:
    // a new page appears whole or not at all, with no temporary name; it cannot replace one.
    UnnamedThenLink,
    // The floor of a rerun that changes nothing: open, read and compare, close. Every page
    // must hold the bytes already.
    OpenReadCompare,
};

// The page names of a folder, built before a timed loop so that it builds nothing.
struct CRawTargets {
    std::string folder;
    std::vector<std::string> paths;
    std::vector<std::string> temporaries;
};

// Ends the benchmark on any failed call: the figure would not be the figure it claims.
void WriteRaw(RawMethod method, const CRawTargets& targets, const CPageSet& pages);

}  // namespace quarnel::bench
