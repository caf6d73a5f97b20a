#pragma once

#include "MemoryFile.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/FileSystem.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quarnel::test {

// A file system in memory, by UTF-8 path, that a test can make fail at any file: it cannot be
// created, it takes only so many bytes, or its close fails. As on the disk, a file reaches
// `files` only once it is closed whole: until then the name keeps what it held, and bytes equal
// to what it holds leave it as it stands. A page can be made one that may not be replaced, or
// one whose owner is lost when it is. Folders and other things that are not regular files
// are never written through; a device the user names is written straight.
class CMemoryFileSystem : public IFileSystem {
public:
    std::unique_ptr<IWritableFile> Create(const std::string& name, std::string& error) override {
        createCalls.push_back(name);
        if (directories.count(name) != 0 || notRegular.count(name) != 0) {
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        return Replacing(name, error);
    }

    std::unique_ptr<IWritableFile> CreateChosen(const std::string& name,
                                                std::string& error) override {
        createCalls.push_back(name);
        if (directories.count(name) != 0) {
            error = "Is a directory";
            return nullptr;
        }
        if (devices.count(name) != 0) {
            return std::make_unique<CMemoryFile>(files[name], Room(name),
                                                 cannotClose.count(name) != 0);
        }
        if (const auto link = links.find(name); link != links.end()) {
            return Replacing(link->second, error);
        }
        if (notRegular.count(name) != 0) {
            error = CDiskFileSystem::kNotRegularFile;
            return nullptr;
        }
        return Replacing(name, error);
    }

    bool IsDirectory(const std::string& path) override { return directories.count(path) != 0; }

    std::map<std::string, CMemoryFileContents> files;
    std::vector<std::string> createCalls;
    std::vector<std::string> replaced;  // names given new bytes, in order
    long pending = 0;                   // files being written: neither closed nor dropped
    std::set<std::string> directories;
    std::set<std::string> notRegular;          // links, pipes, devices at a page name
    std::set<std::string> devices;             // written straight when the user names them
    std::map<std::string, std::string> links;  // a link the user names, and the file it names
    std::set<std::string> cannotCreate;
    std::set<std::string> cannotClose;
    std::set<std::string> cannotReplace;  // a page that stands there and may not be replaced
    std::map<std::string, std::string> ownerNotKept;  // a replaced page's lost owner, and why
    std::map<std::string, std::size_t> writeLimits;

private:
    // The bytes go to a file of its own and take the name's place when it closes whole.
    class CReplacingFile : public IWritableFile {
    public:
        CReplacingFile(CMemoryFileSystem& owner, std::string name)
            : m_owner(owner),
              m_name(std::move(name)),
              m_file(m_bytes, owner.Room(m_name), owner.cannotClose.count(m_name) != 0) {
            ++m_owner.pending;
        }
        ~CReplacingFile() override {
            if (m_open) {
                --m_owner.pending;
            }
        }
        CReplacingFile(const CReplacingFile&) = delete;
        CReplacingFile& operator=(const CReplacingFile&) = delete;

        bool Write(const char* data, std::size_t size) override {
            m_failed = m_failed || !m_file.Write(data, size);
            return !m_failed;
        }

        bool Close() override {
            m_open = false;
            --m_owner.pending;
            if (m_failed || !m_file.Close()) {
                return false;
            }
            const auto old = m_owner.files.find(m_name);
            m_unchanged = old != m_owner.files.end() && old->second.bytes == m_bytes.bytes;
            if (m_unchanged) {
                return true;
            }
            if (m_owner.cannotReplace.count(m_name) != 0) {
                m_notReplaced = true;
                return false;
            }
            if (const auto lost = m_owner.ownerNotKept.find(m_name);
                lost != m_owner.ownerNotKept.end() && old != m_owner.files.end()) {
                m_ownerNotKept = lost->second;
            }
            m_owner.files[m_name] = m_bytes;
            m_owner.replaced.push_back(m_name);
            return true;
        }

        std::string Error() const override {
            return m_notReplaced ? "Permission denied" : m_file.Error();
        }
        bool Unchanged() const override { return m_unchanged; }
        bool NotReplaced() const override { return m_notReplaced; }
        std::string OwnerNotKept() const override { return m_ownerNotKept; }

    private:
        CMemoryFileSystem& m_owner;
        std::string m_name;
        CMemoryFileContents m_bytes;
        CMemoryFile m_file;
        bool m_open = true;
        bool m_failed = false;
        bool m_unchanged = false;
        bool m_notReplaced = false;
        std::string m_ownerNotKept;
    };

    std::unique_ptr<IWritableFile> Replacing(const std::string& name, std::string& error) {
        if (cannotCreate.count(name) != 0) {
            error = "Permission denied";
            return nullptr;
        }
        return std::make_unique<CReplacingFile>(*this, name);
    }

    std::optional<std::size_t> Room(const std::string& name) const {
        if (const auto limit = writeLimits.find(name); limit != writeLimits.end()) {
            return limit->second;
        }
        return std::nullopt;
    }
};

}  // namespace quarnel::test
