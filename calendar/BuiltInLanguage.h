#pragma once

#include "GenerationOptions.h"

#include <optional>
#include <string_view>

namespace quarnel {

// The language tag of a built-in name table: "en" or "fr", as the pages' lang attribute and
// the language list's item data give it.
std::string_view TagOfLanguage(Language language);

// The built-in table a tag names, "en" or "fr" in any case; nothing for any other tag.
std::optional<Language> BuiltInLanguageOf(std::string_view tag);

}  // namespace quarnel
