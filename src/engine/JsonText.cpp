/*
 * A text has to pass a size check and then a one-pass bracket count before it reaches the parser,
 * so one that is over a limit never becomes a value. Each refusal returns a discarded value and,
 * if asked, a reason worded to follow the name of the text.
 */
#include "engine/JsonText.h"

namespace engine {

int JsonDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove) return deepest;
                }
                break;
            case ']':
            case '}':
                // The text may be malformed, so a stray closer must not take depth below zero and
                // hide later nesting.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

nlohmann::json ParseJsonLimited(std::string_view text, const JsonLimits& limits, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    };
    if (text.size() > limits.maxBytes)
        return fail("is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
                    " allowed");
    if (JsonDepth(text, limits.maxDepth) > limits.maxDepth)
        return fail("nests deeper than " + std::to_string(limits.maxDepth) + " levels");
    // The last argument turns exceptions off; a syntax error comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fail("is not valid JSON");
    if (error) error->clear();
    return j;
}

}  // namespace engine
