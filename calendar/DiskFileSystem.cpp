#include "DiskFileSystem.h"

#include "ChosenPath.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quarnel {

namespace {

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

#ifdef _WIN32

// Binary mode: the pages carry their own CR LF line ends on every platform.
class CDiskFile : public IWritableFile {
public:
    explicit CDiskFile(std::FILE* file) : m_file(file) {}
    ~CDiskFile() override {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        std::FILE* file = _wfopen(CChosenPath::FromUtf8(path).c_str(), L"wb");
        if (file == nullptr) {
            error = ErrnoText(errno);
            return nullptr;
        }
        // The run buffers whole pages itself; a second buffer would only copy them again.
        std::setvbuf(file, nullptr, _IONBF, 0);
        return std::make_unique<CDiskFile>(file);
    }

    bool Write(const char* data, std::size_t size) override {
        if (std::fwrite(data, 1, size, m_file) == size) {
            return true;
        }
        m_error = ErrnoText(errno);
        return false;
    }

    bool Close() override {
        std::FILE* file = m_file;
        m_file = nullptr;
        if (std::fclose(file) == 0) {
            return true;
        }
        m_error = ErrnoText(errno);
        return false;
    }

    std::string Error() const override { return m_error; }

private:
    std::FILE* m_file;
    std::string m_error;
};

#else

// The descriptor itself, with no stdio buffer: the run hands over whole pages, or 256 KiB at
// a time, and a per-month run opens a hundred thousand files.
class CDiskFile : public IWritableFile {
public:
    explicit CDiskFile(int descriptor) : m_descriptor(descriptor) {}
    ~CDiskFile() override {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    static std::unique_ptr<IWritableFile> Open(const std::string& path, std::string& error) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            error = ErrnoText(errno);
            return nullptr;
        }
        return std::make_unique<CDiskFile>(descriptor);
    }

    bool Write(const char* data, std::size_t size) override {
        while (size > 0) {
            const ssize_t written = ::write(m_descriptor, data, size);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                m_error = ErrnoText(errno);
                return false;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    bool Close() override {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        // Not retried on EINTR: on Linux the descriptor is gone either way.
        if (::close(descriptor) == 0) {
            return true;
        }
        m_error = ErrnoText(errno);
        return false;
    }

    std::string Error() const override { return m_error; }

private:
    int m_descriptor;
    std::string m_error;
};

#endif

}  // namespace

std::unique_ptr<IWritableFile> CDiskFileSystem::Create(const std::string& path,
                                                       std::string& error) {
    return CDiskFile::Open(path, error);
}

bool CDiskFileSystem::IsDirectory(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(CChosenPath::FromUtf8(path), ignored);
}

}  // namespace quarnel
