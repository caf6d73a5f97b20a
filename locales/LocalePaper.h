#pragma once

#include "calendar/SheetLayout.h"

#include <string>

namespace quarnel {

// The paper a language's territory prints on, from CLDR's paper sizes through ICU: Letter
// where CLDR says so (the United States, Canada, Mexico and a few more), A4 elsewhere. A
// language without a territory is taken in its likeliest one ("en" in the United States); no
// tag at all is A4.
Paper LocalePaper(const std::string& languageTag);

}  // namespace quarnel
