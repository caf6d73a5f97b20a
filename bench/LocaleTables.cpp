// What one locale's tables cost the front ends: the tag judged and the names built, first for
// a locale not asked for before in the process, then again; and the dialog's language list.
// Prints figures, asserts nothing.
#include "locales/LocaleTables.h"
#include "locales/LanguageList.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start, int repeats) {
    const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
    return spent.count() / repeats;
}

}  // namespace

int main() {
    constexpr std::string_view kTags[] = {"de", "pl",    "pt-BR", "ar-EG", "fa",
                                          "ja", "zh-TW", "en-US", "fr",    "ka"};
    constexpr int kRepeats = 200;
    std::size_t bytes = 0;  // read back, so that no build is left out as unused

    std::printf("%-8s %14s %14s\n", "locale", "first ms", "again ms");
    for (const std::string_view tag : kTags) {
        Clock::time_point start = Clock::now();
        std::optional<quarnel::CLocaleNames> names = quarnel::LocaleNamesFor(tag);
        const double first = MillisecondsSince(start, 1);
        start = Clock::now();
        for (int i = 0; i < kRepeats; ++i) {
            names = quarnel::LocaleNamesFor(tag);
            bytes += names ? names->monthNames[0].size() : 0;
        }
        const double again = MillisecondsSince(start, kRepeats);
        std::printf("%-8.*s %14.3f %14.3f\n", static_cast<int>(tag.size()), tag.data(), first,
                    again);
    }

    const Clock::time_point start = Clock::now();
    const std::vector<quarnel::CLanguageChoice> choices = quarnel::LanguageChoices();
    std::printf("language list: %zu choices in %.3f ms\n", choices.size(),
                MillisecondsSince(start, 1));
    std::printf("(%zu bytes of names read back)\n", bytes);
    return 0;
}
