#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Bounds on a JSON text read from outside. A value nested deeper than a few levels, or a text of
// many megabytes, is never what the game wrote: refusing it up front keeps the recursive walks
// over the value (writing it back, comparing, freeing) off a deep stack and the reads quick.
struct JsonLimits {
    size_t maxBytes = size_t{1} << 20;
    int maxDepth = 32;
};

// The JSON value of `text`, or a discarded value when the text is over a limit or not JSON. The
// reason, one line, goes to `error` when given.
nlohmann::json ParseJsonLimited(std::string_view text, const JsonLimits& limits, std::string* error = nullptr);

// The deepest nesting of arrays and objects in `text` (strings skipped), stopping early once it
// passes `stopAbove`.
int JsonDepth(std::string_view text, int stopAbove);

}  // namespace engine
