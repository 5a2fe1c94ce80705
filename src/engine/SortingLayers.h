#pragma once
#include <string>
#include <string_view>

namespace engine {

// The ordered sorting layers: a renderer on a later layer is drawn over every renderer on an
// earlier one, whatever their orders inside the layer. Ids are positions in the list.
class SortingLayers {
public:
    static constexpr int kBackground = 0;
    static constexpr int kDefault = 1;
    static constexpr int kForeground = 2;
    static constexpr int kEffect = 3;
    static constexpr int kUI = 4;

    static int count();
    // Unknown names map to Default.
    static int IdOf(std::string_view name);
    static const std::string& NameOf(int id);
    // Drawing position of a layer (lower first).
    static int OrderOf(int id) { return IsValid(id) ? id : kDefault; }
    static bool IsValid(int id) { return id >= 0 && id < count(); }
};

}  // namespace engine
