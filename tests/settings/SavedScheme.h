#pragma once

#include "settings/ColorRef.h"
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <array>

namespace quarnel::test {

struct CSavedRole {
    int index;
    COLORREF custom;    // written only with index 16
    const char* color;  // the text of the colour that index designates, worked out by hand
};

// A whole colour scheme, saved the way the colour scheme dialog saves it when it closes.
class CSavedScheme {
public:
    std::array<CSavedRole, kColorRoleCount> roles;

    void SaveTo(CSettingsStore& store) const {
        CColorChoices choices;
        for (std::size_t i = 0; i < roles.size(); ++i) {
            choices[i] = {roles[i].index, roles[i].custom, roles[i].color};
        }
        SaveScheme(store, choices);
    }

    QStringList ColorTexts() const {
        QStringList texts;
        for (const CSavedRole& role : roles) {
            texts << QString::fromLatin1(role.color);
        }
        return texts;
    }

    // The first value in which the store differs from this scheme, among those that the
    // dialog and the pages read; empty when the store holds the whole scheme.
    QString Mismatch(const CSettingsStore& store) const {
        const CColorChoices loaded = LoadScheme(store);
        for (std::size_t i = 0; i < roles.size(); ++i) {
            const QString section = Section(i);
            if (loaded[i].index != roles[i].index) {
                return QStringLiteral("%1: index %2").arg(section).arg(loaded[i].index);
            }
            if (loaded[i].index == kCustomIndex && loaded[i].custom != roles[i].custom) {
                return QStringLiteral("%1: custom %2").arg(section).arg(loaded[i].custom);
            }
            const QString color = QString::fromStdString(store.ColorText(kColorRoles[i].role));
            if (color != QLatin1String(roles[i].color)) {
                return QStringLiteral("%1: color %2").arg(section, color.left(40));
            }
        }
        return {};
    }

    static QString Section(std::size_t role) {
        return QString::fromLatin1(kColorRoles[role].section.data(),
                                   static_cast<qsizetype>(kColorRoles[role].section.size()));
    }
};

// Two schemes that differ from each other and from the pages' defaults in every role, so
// that a page or a read that mixes them, or falls back to a default, shows in any one role.
// Roles in the order page background, month foreground, month background, day foreground,
// day background.
inline const CSavedScheme kSchemeA{{{
    {16, 0x00123456, "563412"},
    {9, 0, "FF0000"},
    {11, 0, "FFFF00"},
    {12, 0, "0000FF"},
    {16, 0x00ABCDEF, "EFCDAB"},
}}};

inline const CSavedScheme kSchemeB{{{
    {2, 0, "008000"},
    {16, 0x00010203, "030201"},
    {16, 0x00FEDCBA, "BADCFE"},
    {13, 0, "FF00FF"},
    {7, 0, "C0C0C0"},
}}};

// What the pages show for each role when the store holds no colour.
inline const QStringList kPageDefaults = {QStringLiteral("FFFFFF"), QStringLiteral("000000"),
                                          QStringLiteral("FFFFFF"), QStringLiteral("000000"),
                                          QStringLiteral("FFFFFF")};

}  // namespace quarnel::test
