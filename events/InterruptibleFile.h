#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <streambuf>
#include <string>

namespace quarnel {

// A calendar file read through the system's own read call. The standard file streams retry
// a read that a signal interrupted, so a pipe whose writer neither writes nor closes would
// hold the run however often the user pressed Ctrl+C. Here a signal that finds the cancel
// flag set ends the stream as if at its end; any other signal's interruption is retried.
class CInterruptibleFile : public std::streambuf {
public:
    explicit CInterruptibleFile(const std::atomic<bool>* cancel) : m_cancel(cancel) {}
    ~CInterruptibleFile() override;
    CInterruptibleFile(const CInterruptibleFile&) = delete;
    CInterruptibleFile& operator=(const CInterruptibleFile&) = delete;

    // Opens the file named in UTF-8 for reading: 0, or the system's error number. Opening a
    // FIFO waits for its writer; a cancel ends that wait too, and the stream is then empty.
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

    const std::atomic<bool>* m_cancel;
    int m_descriptor = -1;
    bool m_cancelled = false;
    std::array<char, 4096> m_buffer{};
};

}  // namespace quarnel
