#pragma once
#include <string>
#include <string_view>

namespace inkfuse {

// The device's system language as one English word ("English", "Japanese", "ChineseSimplified",
// ..., "Unknown").
class SystemLanguage {
public:
    // From the platform's first preferred locale.
    static std::string Name();
    // From a language code ("ja", "zh", "sh") and a country or script code ("TW", "Hant"; may be
    // empty).
    static std::string FromLocale(std::string_view language, std::string_view country);
    // Overrides what the platform says (tests, the runner); empty gives the platform back.
    static void SetOverride(std::string name);
};

}  // namespace inkfuse
