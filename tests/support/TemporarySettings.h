#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quarnel::test {

// A settings file in a temporary folder of its own, never the user's store; the folder and
// everything in it go with the object (or with the next Renew).
//
// One folder per test, or per row of a table: QSettings keeps what it parsed of a file for the
// whole process and, for a fresh object, re-reads the disk only when the file's size or time
// changed, so one path shared by two tests could show the first test's values. A test class
// that keeps one as a member calls Renew() in its init().
class CTemporarySettings {
public:
    CTemporarySettings() { Renew(); }

    // Leaves the current folder (removing it) for a fresh one; false when none could be made.
    bool Renew() {
        m_dir = std::make_unique<QTemporaryDir>();
        return m_dir->isValid();
    }

    bool IsValid() const { return m_dir->isValid(); }

    // The settings file; it does not exist until a store is synced or a test writes it.
    QString Path() const { return FilePath(QStringLiteral("quarnel.conf")); }

    // The folder holding the settings file, and other files beside it.
    QString Folder() const { return m_dir->path(); }
    QString FilePath(const QString& name) const { return m_dir->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

}  // namespace quarnel::test
