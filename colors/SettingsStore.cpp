/*
 * Reads and writes settings through QSettings, either in the user's native store or in an INI file
 * the caller names, under keys of the form section/entry. Reads fall back to the caller's default,
 * and writes are flushed and checked for errors by Sync. ColorText takes a role's section and
 * default colour from its layout and reads through GetProfileString.
 */
#include "SettingsStore.h"

#include "ColorScheme.h"

#include <QSettings>

namespace quarnel {

namespace {

QString Key(const QString& section, const QString& entry) {
    return section + QLatin1Char('/') + entry;
}

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CSettingsStore::CSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Pelmora"),
                                             QStringLiteral("Quarnel"))) {}

CSettingsStore::CSettingsStore(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

CSettingsStore::~CSettingsStore() = default;

int CSettingsStore::GetProfileInt(const QString& section, const QString& entry,
                                  int defaultValue) const {
    const QVariant value = m_settings->value(Key(section, entry));
    bool ok = false;
    const int number = value.toInt(&ok);
    // A stored "12" gives 12; a missing key or text such as "abc" leaves ok false and gives the
    // default.
    return ok ? number : defaultValue;
}

QString CSettingsStore::GetProfileString(const QString& section, const QString& entry,
                                         const QString& defaultValue) const {
    const QVariant value = m_settings->value(Key(section, entry));
    // Only a missing key gives the default: an empty string that was stored is still a valid value
    // and comes back empty.
    return value.isValid() ? value.toString() : defaultValue;
}

void CSettingsStore::WriteProfileInt(const QString& section, const QString& entry, int value) {
    m_settings->setValue(Key(section, entry), value);
}

void CSettingsStore::WriteProfileString(const QString& section, const QString& entry,
                                        const QString& value) {
    m_settings->setValue(Key(section, entry), value);
}

bool CSettingsStore::Sync() {
    m_settings->sync();
    // setValue returns nothing, so a write that could not reach the store shows only here, after
    // the flush.
    return m_settings->status() == QSettings::NoError;
}

QString CSettingsStore::Location() const {
    return m_settings->fileName();
}

std::string CSettingsStore::ColorText(ColorRole role) const {
    const CColorRoleLayout& layout = LayoutOf(role);
    const QString text =
        GetProfileString(Text(layout.section), Text(kColorValue), Text(layout.defaultColor));
    // The pages are Windows-1252 text; a stored colour is meant to be six hex digits.
    return text.toLatin1().toStdString();
}

}  // namespace quarnel
