#include "SettingsStore.h"

#include "ColorScheme.h"

#include <QSettings>

namespace quarnel {

namespace {

QString Key(const QString& section, const QString& entry) {
    return section + QLatin1Char('/') + entry;
}

// An empty name opens the user's own store.
std::unique_ptr<QSettings> Open(const QString& fileName) {
    if (fileName.isEmpty()) {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Pelmora"), QStringLiteral("Quarnel"));
    }
    return std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

}  // namespace

CSettingsStore::CSettingsStore() : m_settings(Open(QString())) {}

CSettingsStore::CSettingsStore(const QString& fileName)
    : m_fileName(fileName), m_settings(Open(fileName)) {}

CSettingsStore::~CSettingsStore() = default;

int CSettingsStore::GetProfileInt(const QString& section, const QString& entry,
                                  int defaultValue) const {
    const QVariant value = m_settings->value(Key(section, entry));
    bool ok = false;
    // QVariant takes a text through a 64-bit number and cuts that to int unchecked, so
    // "4294967305" would read as 9; QString refuses a text outside int's range.
    const int number =
        value.typeId() == QMetaType::QString ? value.toString().toInt(&ok) : value.toInt(&ok);
    return ok ? number : defaultValue;
}

QString CSettingsStore::GetProfileString(const QString& section, const QString& entry,
                                         const QString& defaultValue) const {
    const QVariant value = m_settings->value(Key(section, entry));
    return value.isValid() ? value.toString() : defaultValue;
}

void CSettingsStore::WriteProfileInt(const QString& section, const QString& entry, int value) {
    m_settings->setValue(Key(section, entry), value);
}

void CSettingsStore::WriteProfileString(const QString& section, const QString& entry,
                                        const QString& value) {
    m_settings->setValue(Key(section, entry), value);
}

void CSettingsStore::RemoveSection(const QString& section) {
    m_settings->remove(section);
}

bool CSettingsStore::Sync() {
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        // QSettings keeps the first error it met for the object's life: a file it could not
        // parse would make this save and every later one look failed, although a sync rewrites
        // the file whole, and after one failed write every later save would look failed too.
        // A second object, made while the first still holds the file, shares what that one
        // parsed and the writes that did not reach the disk, starts with no error and writes
        // those again, so its status is this save's.
        std::unique_ptr<QSettings> fresh = Open(m_fileName);
        m_settings = std::move(fresh);
    }
    return m_settings->status() == QSettings::NoError;
}

QString CSettingsStore::Location() const {
    return m_settings->fileName();
}

std::string CSettingsStore::ColorText(ColorRole role) const {
    return ReadColor(*this, role).text;
}

}  // namespace quarnel
