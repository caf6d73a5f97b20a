#pragma once

#include "calendar/GenerationOptions.h"
#include "locales/LocaleTag.h"

namespace quarnel {

// The paper people of the tag's region print on, from CLDR's data through ICU: Letter where
// that says so, else A4, which is also the answer for a locale ICU cannot read.
Paper LocalePaper(const CLocaleTag& tag);

}  // namespace quarnel
