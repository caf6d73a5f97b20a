#pragma once

#include "calendar/PrivateEvents.h"

#include <atomic>
#include <vector>

namespace quarnel {

// How a run's calendar files are read; the defaults are the program's.
struct CEventReadingOptions {
    // Any line or event left out becomes the file's error, for scripts that want to know.
    bool strict = false;
    PrivateEvents privateEvents = PrivateEvents::Hide;
    // A path that is not a regular file (a FIFO, a device) is refused instead of opened:
    // the dialog's stored list must never wait on a reader or read an endless device.
    bool regularFilesOnly = false;
    // Set from another thread or a signal handler to stop the reading with an error.
    const std::atomic<bool>* cancel = nullptr;
    // The signals whose handlers set `cancel`: while a pipe or a device is waited on, they
    // are held back but for the wait itself, so that none is missed in the moment before it.
    std::vector<int> stopSignals = {};
};

}  // namespace quarnel
