#pragma once

#include <string>
#include <string_view>

// The program's own texts. Formats take their arguments in order: %s a text, %d a decimal
// integer. "of" for "or" and "persmissions" in kCannotCreate, and "has" in kMonthFilesWritten,
// are the program's words as users have always seen them, and scripts may match them: they are
// kept on purpose.
namespace quarnel::strings {

inline constexpr std::string_view kAppTitle = "Quarnel";
inline constexpr std::string_view kAboutMenuItem = "&About Quarnel...";
inline constexpr std::string_view kCannotCreate =
    "The file %s could NOT be created.\nTry again with another file name of check your write "
    "persmissions.";
inline constexpr std::string_view kOneFileWritten =
    "The calendar has been written to the file :\n%s";
inline constexpr std::string_view kMonthFilesWritten =
    "The calendars has been written to the file beginning with %s\nin directory %s";
inline constexpr std::string_view kCannotWrite =
    "The file %s could NOT be written completely.\nCheck the free space on the disk and your "
    "write permissions.";
inline constexpr std::string_view kYearOutside =
    "The year %d is outside the calendar.\nEnter a year from 100 to 9999.";
inline constexpr std::string_view kBackwardRange =
    "Hey, it's not 'back to future',\nselect a valid date range";
inline constexpr std::string_view kEnterInteger = "Please enter an integer.";
inline constexpr std::string_view kHelpFailed = "Failed to launch help.";
inline constexpr std::string_view kColorsNotSaved = "The colors could NOT be saved to %s.";
inline constexpr std::string_view kEventFilesNotSaved =
    "The list of calendar files could NOT be saved to %s.";
inline constexpr std::string_view kPageNotOpened = "The page %s could NOT be opened in a browser.";
inline constexpr std::string_view kColorRejected =
    "warning: the color %s stored for %s is not a color; %s is used instead";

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
