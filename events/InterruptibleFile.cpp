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
    return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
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
}

int CInterruptibleFile::Open(const std::string& path) {
    // Paths arrive as UTF-8 text on every platform.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    for (;;) {
        m_descriptor = OpenForReading(name);
        if (m_descriptor >= 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
        if (StopWanted()) {
            return 0;
        }
    }
}

bool CInterruptibleFile::StopWanted() {
    if (!m_cancelled && m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed)) {
        m_cancelled = true;
    }
    return m_cancelled;
}

std::size_t CInterruptibleFile::ReadSome(char* to, std::size_t count) {
    for (;;) {
        // Asked before every read, so that a signal which came between two reads is not
        // missed; only one that comes in the moment between this check and the read waits
        // for the next signal.
        if (StopWanted() || m_descriptor < 0) {
            return 0;
        }
        const long long got = ReadFrom(m_descriptor, to, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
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
