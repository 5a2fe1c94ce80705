#pragma once
#include <string>
#include <vector>

namespace engine {

// Finds the shipped asset folder, so a built or installed game runs from anywhere: where a
// build that places the assets itself says (the browser's virtual file system), beside the
// executable ("assets", or "../assets" for programs in a subfolder of the build), then the
// installed data folder next to the executable's ("../share/inkfuse/assets"), then the install
// prefix's data folder. A folder counts when it holds the fonts.
struct AssetSearch {
    std::string found;                // empty when no folder qualified
    std::vector<std::string> looked;  // every folder tried, in order
};
AssetSearch FindAssetFolder();

}  // namespace engine
