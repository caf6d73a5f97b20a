#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#endif

namespace quarnel {

// A calendar file read through the system's own read call. The standard file streams retry
// a read that a signal interrupted, so a pipe whose writer neither writes nor closes would
// hold the run however often the user pressed Ctrl+C. Here a signal that finds the cancel
// flag set ends the stream as if at its end; any other signal's interruption is retried.
//
// A file that can wait (a pipe, a device) is waited on with ppoll, and the signals whose
// handlers set the flag are held back except during that wait: one that comes after the
// flag was looked at, before the wait, is let in by the wait itself and ends it. On Windows,
// which has no such masks, a file is read with its plain read call.
class CInterruptibleFile : public std::streambuf {
public:
    // `stopSignals` are the signals whose handlers set `cancel`.
    explicit CInterruptibleFile(const std::atomic<bool>* cancel, std::vector<int> stopSignals = {})
        : m_cancel(cancel), m_stopSignals(std::move(stopSignals)) {}
    ~CInterruptibleFile() override;
    CInterruptibleFile(const CInterruptibleFile&) = delete;
    CInterruptibleFile& operator=(const CInterruptibleFile&) = delete;

    // Opens the file named in UTF-8 for reading: 0, or the system's error number. A FIFO's
    // writer is waited for by the first read, which a cancel ends too; the stream is then
    // empty.
    int Open(const std::string& path);
    // The stream ended early because the cancel flag was set.
    bool Cancelled() const { return m_cancelled; }

protected:
    int_type underflow() override;
    // The line reader asks for large blocks; they are read straight into its buffer.
    std::streamsize xsgetn(char* to, std::streamsize count) override;

private:
    // One read of at most count bytes: 0 at the end or once cancelled. A read error throws,
    // which the stream turns into its bad state, as the standard file buffer does.
    std::size_t ReadSome(char* to, std::size_t count);
    bool StopWanted();
    // Until the data comes, or a signal: false on a failure, with errno set.
    bool WaitForData();

    const std::atomic<bool>* m_cancel;
    std::vector<int> m_stopSignals;
    int m_descriptor = -1;
    bool m_cancelled = false;
#ifndef _WIN32
    // A regular file never waits for a writer; anything else is waited on before each read.
    bool m_waits = false;
    // With the stop signals held back: the thread's mask before, and the mask of the waits.
    bool m_holdsSignals = false;
    sigset_t m_previousMask{};
    sigset_t m_waitMask{};
#endif
    std::array<char, 4096> m_buffer{};
};

}  // namespace quarnel
