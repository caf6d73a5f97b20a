#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// Text of the user's or the locale's making, put into markup. Both keep the text's meaning
// and leave nothing that could start markup or end an attribute value.

// UTF-8 in, UTF-8 out: &, <, > and " as character references.
void AppendEscapedHtml(std::string& out, std::string_view utf8);

// UTF-8 in, Windows-1252 out for the classic pages: the characters that code page holds as
// their bytes, every other one as a numeric character reference, and &, <, > and " as
// character references. A byte that does not begin a valid UTF-8 sequence stands for itself
// as a Latin-1 character, so that no text is ever lost.
void AppendEscapedWindows1252(std::string& out, std::string_view utf8);

// A link target escaped for the page names (ChosenPath's EscapeLinkTarget) made fit for an
// HTML5 URL as well: the few ASCII characters that it leaves but a URL refuses, the space
// among them, as %XX.
std::string UrlSafeTarget(std::string_view target);

}  // namespace quarnel
