#pragma once

#include "MemoryFile.h"
#include "calendar/OutputFile.h"
#include "tests/support/Bytes.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace quarnel::test {

// The bytes a writer's call puts into an output file, the file closed as a run closes it:
// `write` takes the COutputFile to write into.
template <typename Write>
QByteArray Written(Write write) {
    CMemoryFileContents contents;
    COutputFile out;
    out.Attach(std::make_unique<CMemoryFile>(contents, std::nullopt, false));
    write(out);
    out.Close();
    return Bytes(contents.bytes);
}

}  // namespace quarnel::test
