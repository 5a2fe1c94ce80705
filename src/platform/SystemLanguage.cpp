/*
 * Turns the platform's first preferred locale into an English language name. Name returns the
 * override if one is set; otherwise it asks SDL and passes the codes to FromLocale, which decides
 * Chinese by country or script and looks up the rest in a table. Whatever can't be resolved
 * becomes "Unknown".
 */
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <SDL_locale.h>

namespace inkfuse {

namespace {

// Empty means that no override is set.
std::string& Override() {
    static std::string name;
    return name;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Several codes may share a name, such as the older "iw" beside "he" and "in" beside "id". Codes
// are lower case because the lookup compares against lowered input.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"no", "Norwegian"},  {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view language, std::string_view country) {
    const std::string lang = Lower(language);
    if (lang == "zh") {
        // Traditional script where it is written so, simplified elsewhere.
        const std::string c = Lower(country);
        // "TW" and "Hant" both match once lowered; an empty country falls through to simplified.
        if (c == "tw" || c == "hk" || c == "mo" || c == "hant") return "ChineseTraditional";
        return "ChineseSimplified";
    }
    // The whole code must match: "en" gives English, while "en-us" gives "Unknown".
    for (const auto& [code, name] : kNames)
        if (lang == code) return std::string(name);
    return "Unknown";
}

std::string SystemLanguage::Name() {
    if (!Override().empty()) return Override();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "Unknown";
    std::string name = "Unknown";
    // Either field can be null, and a string_view must not be built from a null pointer.
    if (locales[0].language) name = FromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    // Freed only now, since FromLocale reads views into this memory; the name is a copy of its
    // own.
    SDL_free(locales);
    return name;
}

void SystemLanguage::SetOverride(std::string name) { Override() = std::move(name); }

}  // namespace inkfuse
