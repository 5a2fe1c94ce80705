/*
 * Maps sorting layer names to ids and back through one fixed list; the position is the id, so its
 * order must match the header's constants.
 */
#include "engine/SortingLayers.h"

#include <array>

namespace engine {

namespace {
const std::array<std::string, 5>& Names() {
    static const std::array<std::string, 5> names{"Background", "Default", "Foreground", "Effect", "UI"};
    return names;
}
}  // namespace

int SortingLayers::count() { return static_cast<int>(Names().size()); }

int SortingLayers::IdOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return kDefault;
}

const std::string& SortingLayers::NameOf(int id) { return Names()[static_cast<size_t>(IsValid(id) ? id : kDefault)]; }

}  // namespace engine
