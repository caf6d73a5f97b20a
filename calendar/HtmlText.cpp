/*
 * Turns UTF-8 text into markup text and link targets. Both escaping functions append to the
 * caller's string and share one table of named references. The UTF-8 one can work byte by byte,
 * while the Windows-1252 one decodes a character, tries the named reference, then the code page's
 * byte, and falls back to a numeric reference. Link targets go through a separate percent-escaping
 * pass that returns a new string.
 */
#include "HtmlText.h"

#include <array>
#include <charconv>

namespace quarnel {

namespace {

// Returns false with `out` untouched when `c` needs no reference, so the caller must then append
// the character itself.
bool AppendReference(std::string& out, char c) {
    switch (c) {
        case '&':
            out += "&amp;";
            return true;
        case '<':
            out += "&lt;";
            return true;
        case '>':
            out += "&gt;";
            return true;
        case '"':
            out += "&quot;";
            return true;
        default:
            return false;
    }
}

void AppendNumericReference(std::string& out, char32_t code) {
    char digits[16];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(code));
    out += "&#";
    out.append(digits, end.ptr);
    out += ';';
}

// Windows-1252 bytes 0x80 to 0x9F, by their Unicode characters; 0 where the code page has none.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of `code` in Windows-1252, or -1.
int Windows1252Byte(char32_t code) {
    // U+0080 to U+009F are left out here because the code page uses those bytes for other
    // characters; the table below decides them, so U+20AC at index 0 gives byte 0x80.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<int>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code && code != 0) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// One character from the front of `text`; a byte that begins no valid sequence is taken
// alone, as the Latin-1 character of that value.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // A stray continuation byte, an impossible lead or a sequence cut off by the end of the text
    // consumes one byte, so the caller's loop still advances.
    if (length <= 1 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return lead;
    }
    // The mask keeps the lead's payload bits: for E2 82 AC it is 0x0F, leaving 2, and the two
    // continuation bytes make 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end; C0 BC would decode to
    // 0x3C, below the two-byte minimum of 0x80.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return lead;
    }
    at += static_cast<std::size_t>(length);
    return code;
}

}  // namespace

void AppendEscapedHtml(std::string& out, std::string_view utf8) {
    // Bytes of multi-byte characters are 0x80 or above, so none can match an ASCII case and they
    // pass through whole.
    for (const char c : utf8) {
        if (!AppendReference(out, c)) {
            out += c;
        }
    }
}

void AppendEscapedWindows1252(std::string& out, std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t code = NextCharacter(utf8, at);
        // The range test must come before the cast: U+0126 narrowed to a char would become 0x26,
        // an ampersand.
        if (code < 0x80 && AppendReference(out, static_cast<char>(code))) {
            continue;
        }
        const int byte = Windows1252Byte(code);
        // Control characters have no place in a page's text either way.
        if (byte >= 0x20 && byte != 0x7F) {
            out += static_cast<char>(byte);
        } else {
            // Controls below 0x20, tab and newline included, and 0x7F become &#65533;, the
            // replacement character.
            AppendNumericReference(out, code < 0x20 || code == 0x7F ? 0xFFFD : code);
        }
    }
}

std::string UrlSafeTarget(std::string_view target) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string safe;
    safe.reserve(target.size());
    for (const char c : target) {
        // The percent sign is not listed, so escapes already in the target are not escaped twice.
        const bool refused = c == ' ' || c == '\\' || c == '^' || c == '`' || c == '{' ||
                             c == '|' || c == '}' || c == '[' || c == ']';
        if (refused) {
            const auto byte = static_cast<unsigned char>(c);
            safe += '%';
            // High digit first: a backslash, 0x5C, becomes %5C.
            safe += kHex[byte >> 4];
            safe += kHex[byte & 0x0F];
        } else {
            safe += c;
        }
    }
    return safe;
}

}  // namespace quarnel
