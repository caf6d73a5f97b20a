#include "DiskFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace quarnel {

namespace {

std::string ErrnoText(int code) {
    return std::generic_category().message(code);
}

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

}  // namespace

std::unique_ptr<IWritableFile> CDiskFileSystem::Create(const std::filesystem::path& path,
                                                       std::string& error) {
    // Binary mode: the pages carry their own CR LF line ends on every platform.
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), L"wb");
#else
    std::FILE* file = std::fopen(path.c_str(), "wb");
#endif
    if (file == nullptr) {
        error = ErrnoText(errno);
        return nullptr;
    }
    // The run buffers whole pages itself; a second buffer would only copy them again.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return std::make_unique<CDiskFile>(file);
}

bool CDiskFileSystem::IsDirectory(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

}  // namespace quarnel
