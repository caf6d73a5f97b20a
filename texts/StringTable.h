#pragma once

#include <string>
#include <string_view>

// The program's own texts. Formats take their arguments in order: %s a text, %d a decimal
// integer. "of" for "or" and "persmissions" in kCannotCreate, and "has" in kMonthFilesWritten,
// are the program's words as users have always seen them, and scripts may match them: they are
// kept on purpose.
//
// Each text is marked for Qt Linguist, which collects it for translation under the context
// "quarnel::strings"; Translated() gives it in the user's language. The marker leaves the text
// as it is, so this header needs no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace quarnel::strings {

// The program's name, the same in every language.
inline constexpr std::string_view kAppTitle = "Quarnel";
inline constexpr std::string_view kAboutMenuItem =
    QT_TRANSLATE_NOOP("quarnel::strings", "&About Quarnel...");
inline constexpr std::string_view kCannotCreate = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The file %s could NOT be created.\nTry again with another file name of check your write "
    "persmissions.");
inline constexpr std::string_view kOneFileWritten =
    QT_TRANSLATE_NOOP("quarnel::strings", "The calendar has been written to the file :\n%s");
inline constexpr std::string_view kMonthFilesWritten = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The calendars has been written to the file beginning with %s\nin directory %s");
inline constexpr std::string_view kCannotWrite = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The file %s could NOT be written completely.\nCheck the free space on the disk and your "
    "write permissions.");
inline constexpr std::string_view kCannotReplace = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The file %s could NOT be replaced; it keeps what it held before.\nCheck your write "
    "permissions on the file and on its folder.");
inline constexpr std::string_view kCancelled =
    QT_TRANSLATE_NOOP("quarnel::strings", "The run was cancelled: %d of %d pages written.");
inline constexpr std::string_view kOwnerNotKept = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "warning: the owner and group of %s could not be kept (%s); the page now belongs to you.");
inline constexpr std::string_view kOwnersNotKept = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "warning: the owner and group of %s and of %d other replaced pages could not be kept (%s); "
    "the pages now belong to you.");
inline constexpr std::string_view kYearOutside = QT_TRANSLATE_NOOP(
    "quarnel::strings", "The year %d is outside the calendar.\nEnter a year from 100 to 9999.");
inline constexpr std::string_view kYearOutsideCalendar = QT_TRANSLATE_NOOP(
    "quarnel::strings", "The year %d is outside the %s calendar.\nEnter a year from %d to %d.");
inline constexpr std::string_view kBackwardRange = QT_TRANSLATE_NOOP(
    "quarnel::strings", "Hey, it's not 'back to future',\nselect a valid date range");
inline constexpr std::string_view kTimeZoneUnknown =
    QT_TRANSLATE_NOOP("quarnel::strings",
                      "The time zone %s is not known to this system.\nChoose another one in "
                      "the page options.");
inline constexpr std::string_view kLanguageNotWritten =
    QT_TRANSLATE_NOOP("quarnel::strings", "The language %s cannot be written in this page style.");
inline constexpr std::string_view kLocaleWeekStartNotWritten = QT_TRANSLATE_NOOP(
    "quarnel::strings", "This page style cannot begin the week on the language's own first day.");
inline constexpr std::string_view kCalendarUnknown = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The calendar %s is not known to this system.\nChoose another one in the page options.");
inline constexpr std::string_view kCalendarNotWritten = QT_TRANSLATE_NOOP(
    "quarnel::strings", "The months of the %s calendar cannot be written in this page style.");
inline constexpr std::string_view kSecondCalendarNotWritten = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "This page style cannot show the dates of the %s calendar under the day numbers.");
// After a refusal of the pages that a PDF, drawn in the modern look, would not make.
inline constexpr std::string_view kPdfWouldHoldIt = QT_TRANSLATE_NOOP(
    "quarnel::strings", "Choose the modern page style, or save the calendar as a PDF document.");
inline constexpr std::string_view kMonthPastYear = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The year %d of the %s calendar has %d months.\nChoose a month from 1 to %d.");
inline constexpr std::string_view kFragmentNotWritten = QT_TRANSLATE_NOOP(
    "quarnel::strings", "This page style cannot write the months for another page.");
inline constexpr std::string_view kFragmentYearPages = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The months for another page and the pages of whole years cannot be written together.");
inline constexpr std::string_view kSiteUrlNotWeb = QT_TRANSLATE_NOOP(
    "quarnel::strings",
    "The site address %s is not a web address.\nEnter one beginning with https:// in the page "
    "options.");
inline constexpr std::string_view kEnterInteger =
    QT_TRANSLATE_NOOP("quarnel::strings", "Please enter an integer.");
inline constexpr std::string_view kHelpFailed =
    QT_TRANSLATE_NOOP("quarnel::strings", "Failed to launch help.");
inline constexpr std::string_view kColorsNotSaved =
    QT_TRANSLATE_NOOP("quarnel::strings", "The colors could NOT be saved to %s.");
inline constexpr std::string_view kEventFilesNotSaved =
    QT_TRANSLATE_NOOP("quarnel::strings", "The list of calendar files could NOT be saved to %s.");
inline constexpr std::string_view kPageNotOpened =
    QT_TRANSLATE_NOOP("quarnel::strings", "The page %s could NOT be opened in a browser.");
inline constexpr std::string_view kSettingsUnreadable =
    QT_TRANSLATE_NOOP("quarnel::strings", "The settings file %s could NOT be read.");
inline constexpr std::string_view kColorRejected = QT_TRANSLATE_NOOP(
    "quarnel::strings", "warning: the color %s stored for %s is not a color; %s is used instead");

// Replaces each %s or %d of the format, in order, with the next argument; "%%" gives "%".
inline std::string Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string text;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == '%') {
                text += '%';
                ++i;
                continue;
            }
            if ((kind == 's' || kind == 'd') && next != args.end()) {
                text += *next++;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

// A message and, on a line of its own, the system's words for what went wrong.
inline std::string WithReason(std::string message, std::string_view reason) {
    if (!reason.empty()) {
        message += "\n(";
        message += reason;
        message += ")";
    }
    return message;
}

// A text in single quotes for a message of one line: control characters are shown escaped.
inline std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0x0F];
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

}  // namespace quarnel::strings
