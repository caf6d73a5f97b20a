#include "InterruptibleFile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <ios>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarnel {

namespace {

#ifdef _WIN32
int OpenForReading(const std::filesystem::path& path) {
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
}
long long ReadFrom(int descriptor, char* to, std::size_t count) {
    return _read(descriptor, to, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}
int CloseDescriptor(int descriptor) {
    return _close(descriptor);
}
#else
int OpenForReading(const std::filesystem::path& path) {
    // A terminal named as the file must not become the program's controlling terminal.
    // Without blocking, a FIFO opens at once; its writer is waited for in ppoll, where a
    // signal can end the wait without a gap before it.
    return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}
long long ReadFrom(int descriptor, char* to, std::size_t count) {
    return read(descriptor, to, std::min<std::size_t>(count, SSIZE_MAX));
}
int CloseDescriptor(int descriptor) {
    return close(descriptor);
}
#endif

}  // namespace

CInterruptibleFile::~CInterruptibleFile() {
    if (m_descriptor >= 0) {
        CloseDescriptor(m_descriptor);
    }
#ifndef _WIN32
    // A stop signal that came after the last wait is taken now, and sets the flag for the
    // rest of the run.
    if (m_holdsSignals) {
        pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    }
#endif
}

int CInterruptibleFile::Open(const std::string& path) {
    // Paths arrive as UTF-8 text on every platform.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    for (;;) {
        m_descriptor = OpenForReading(name);
        if (m_descriptor >= 0) {
            break;
        }
        if (errno != EINTR) {
            return errno;
        }
        if (StopWanted()) {
            return 0;
        }
    }
#ifndef _WIN32
    struct stat status {};
    m_waits = fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode);
    // Held back from before the flag is first looked at; a regular file keeps them coming,
    // as each of its reads ends soon and the flag is looked at before the next.
    if (m_waits && !m_stopSignals.empty()) {
        sigset_t stops;
        sigemptyset(&stops);
        for (const int signal : m_stopSignals) {
            sigaddset(&stops, signal);
        }
        if (pthread_sigmask(SIG_BLOCK, &stops, &m_previousMask) == 0) {
            m_holdsSignals = true;
            m_waitMask = m_previousMask;
            for (const int signal : m_stopSignals) {
                sigdelset(&m_waitMask, signal);
            }
        }
    }
#endif
    return 0;
}

bool CInterruptibleFile::WaitForData() {
#ifdef _WIN32
    return true;
#else
    if (!m_waits) {
        return true;
    }
    pollfd wanted{m_descriptor, POLLIN, 0};
    // Readable, at its end (POLLHUP) or failed: the read that follows tells which.
    if (ppoll(&wanted, 1, nullptr, m_holdsSignals ? &m_waitMask : nullptr) < 0) {
        return false;
    }
    // ppoll lets a signal in only when the signal is what ends it; one that came with the
    // data, or with the writer's end as Ctrl+C ends a whole pipeline, is still held back,
    // and is let in now, so that the flag is looked at again before the read.
    sigset_t pending;
    if (m_holdsSignals && sigpending(&pending) == 0) {
        for (const int signal : m_stopSignals) {
            if (sigismember(&pending, signal) == 1) {
                sigset_t held;
                pthread_sigmask(SIG_SETMASK, &m_waitMask, &held);
                pthread_sigmask(SIG_SETMASK, &held, nullptr);
                break;
            }
        }
    }
    return true;
#endif
}

bool CInterruptibleFile::StopWanted() {
    if (!m_cancelled && m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed)) {
        m_cancelled = true;
    }
    return m_cancelled;
}

std::size_t CInterruptibleFile::ReadSome(char* to, std::size_t count) {
    for (;;) {
        // Asked before every wait, so that a signal which came between two reads is not
        // missed; one that comes after this look is held back until the wait lets it in.
        if (StopWanted() || m_descriptor < 0) {
            return 0;
        }
        if (!WaitForData()) {
            if (errno == EINTR) {
                continue;
            }
            throw std::ios_base::failure("the file cannot be read",
                                         std::error_code(errno, std::generic_category()));
        }
        if (StopWanted()) {
            return 0;
        }
        const long long got = ReadFrom(m_descriptor, to, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // EAGAIN: another reader of the pipe took what the wait saw; it is waited for again.
        if (errno != EINTR && errno != EAGAIN) {
            throw std::ios_base::failure("the file cannot be read",
                                         std::error_code(errno, std::generic_category()));
        }
    }
}

CInterruptibleFile::int_type CInterruptibleFile::underflow() {
    if (gptr() == egptr()) {
        const std::size_t got = ReadSome(m_buffer.data(), m_buffer.size());
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        if (got == 0) {
            return traits_type::eof();
        }
    }
    return traits_type::to_int_type(*gptr());
}

std::streamsize CInterruptibleFile::xsgetn(char* to, std::streamsize count) {
    const std::streamsize buffered = std::min<std::streamsize>(egptr() - gptr(), count);
    if (buffered > 0) {
        std::memcpy(to, gptr(), static_cast<std::size_t>(buffered));
        gbump(static_cast<int>(buffered));
    }
    std::streamsize done = buffered;
    // A pipe hands over what its writer wrote so far; the stream wants the whole block, or
    // the end.
    while (done < count) {
        const std::size_t got = ReadSome(to + done, static_cast<std::size_t>(count - done));
        if (got == 0) {
            break;
        }
        done += static_cast<std::streamsize>(got);
    }
    return done;
}

}  // namespace quarnel
