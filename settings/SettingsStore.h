#pragma once

#include "calendar/ColorSource.h"

#include <QString>

#include <memory>

class QSettings;

namespace quarnel {

// The per-user settings store: sections of named integer and text values. A read of a
// missing section or value gives the caller's default and is no error. Writes are collected
// and reach the disk at Sync(), which says whether they could.
class CSettingsStore : public IColorSource {
public:
    // The user's own store: organisation "Pelmora", application "Quarnel", native format.
    CSettingsStore();
    // A settings file of the same format at a path of the caller's (tests, quarnel-gen --settings).
    explicit CSettingsStore(const QString& fileName);
    ~CSettingsStore() override;
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& entry, int value);
    void WriteProfileString(const QString& section, const QString& entry, const QString& value);
    // Removes the section with every value in it.
    void RemoveSection(const QString& section);

    // Writes what is pending; false when the store's file or key cannot be written.
    bool Sync();

    // Where the store lives, in the user's words: its file, or its registry key on Windows.
    QString Location() const;

    // The role's "color" text, or the pages' default for it where none is stored or the stored
    // one is no colour text (see ReadColor).
    std::string ColorText(ColorRole role) const override;

private:
    QString m_fileName;  // empty for the user's own store
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace quarnel
