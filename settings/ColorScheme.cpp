/*
 * Moves the colour scheme between the settings store and its two readers. LoadScheme and
 * SaveScheme carry the dialog's choices, matched by position to kColorRoles, while ReadColor
 * serves the pages from the saved colour text alone and does not look at the index. A save
 * therefore writes both forms, and the caller has to keep them in agreement, since nothing here
 * derives one from the other.
 */
#include "ColorScheme.h"

#include "SettingsStore.h"

namespace quarnel {

namespace {

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString Section(const CColorRoleLayout& layout) {
    return Text(layout.section);
}

constexpr std::size_t kLongestColorText = 16;
constexpr qsizetype kShownRejectedLength = 40;

}  // namespace

CColorChoices LoadScheme(const CSettingsStore& store) {
    CColorChoices choices;
    for (std::size_t i = 0; i < kColorRoles.size(); ++i) {
        const CColorRoleLayout& layout = kColorRoles[i];
        CRoleChoice& choice = choices[i];
        choice.index = store.GetProfileInt(Section(layout), Text(kIndexValue), layout.defaultIndex);
        // An index the list does not hold would leave nothing chosen: show the default
        // instead, which is also what a close will then save.
        if (choice.index < 0 || choice.index > kCustomIndex) {
            choice.index = layout.defaultIndex;
        }
        if (choice.index == kCustomIndex) {
            // The packed colour has a zero top byte, so it survives the trip through int: white,
            // 0x00FFFFFF, is stored as 16777215.
            choice.custom = static_cast<COLORREF>(store.GetProfileInt(
                Section(layout), Text(kCustomValue), static_cast<int>(kDefaultCustomColor)));
        }
    }
    return choices;
}

void SaveScheme(CSettingsStore& store, const CColorChoices& choices) {
    for (std::size_t i = 0; i < kColorRoles.size(); ++i) {
        const QString section = Section(kColorRoles[i]);
        const CRoleChoice& choice = choices[i];
        store.WriteProfileInt(section, Text(kIndexValue), choice.index);
        // With a standard colour chosen, an earlier custom value stays in the store untouched;
        // LoadScheme ignores it until the index is 16 again.
        if (choice.index == kCustomIndex) {
            store.WriteProfileInt(section, Text(kCustomValue), static_cast<int>(choice.custom));
        }
        store.WriteProfileString(section, Text(kColorValue), QString::fromStdString(choice.color));
    }
}

bool IsColorText(std::string_view text) {
    if (text.empty() || text.size() > kLongestColorText) {
        return false;
    }
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

CColorReading ReadColor(const CSettingsStore& store, ColorRole role) {
    const CColorRoleLayout& layout = LayoutOf(role);
    const QString stored =
        store.GetProfileString(Section(layout), Text(kColorValue), Text(layout.defaultColor));
    // Enough of a refused value to recognise it in a warning, without copying all of it.
    std::string text = stored.left(kShownRejectedLength).toStdString();
    // The cut at 40 characters cannot turn a refused text into an accepted one, because what
    // remains is still longer than the 16 allowed. A stored but empty value is refused too, and
    // comes back as an empty rejected text, not as nullopt.
    if (IsColorText(text)) {
        return {text, std::nullopt};
    }
    if (stored.size() > kShownRejectedLength) {
        text += "...";
    }
    return {std::string(layout.defaultColor), text};
}

}  // namespace quarnel
