/*
 * Gathers candidate folders in order of preference, then tests them one by one and stops at the
 * first match, so on success the last entry in looked is the folder found.
 */
#include "engine/AssetFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

AssetSearch FindAssetFolder() {
    AssetSearch s;
    std::vector<fs::path> candidates;
#ifdef INKFUSE_ASSET_DIR
    candidates.emplace_back(INKFUSE_ASSET_DIR);
#endif
    if (char* base = SDL_GetBasePath()) {
        const fs::path exe(base);
        // SDL hands over ownership of the string, and exe already holds a copy.
        SDL_free(base);
        candidates.push_back(exe / "assets");
        candidates.push_back(exe / ".." / "assets");
        candidates.push_back(exe / ".." / "share" / "inkfuse" / "assets");
    }
#ifdef INKFUSE_INSTALL_ASSET_DIR
    candidates.emplace_back(INKFUSE_INSTALL_ASSET_DIR);
#endif
    for (const fs::path& c : candidates) {
        std::error_code ec;
        const fs::path p = fs::weakly_canonical(c, ec);
        // If the path can't be resolved, the candidate is tried as written.
        const fs::path& use = ec ? c : p;
        s.looked.push_back(use.string());
        // With an error code, a failed check reads as false instead of throwing.
        if (fs::is_directory(use / "fonts", ec)) {
            s.found = use.string();
            return s;
        }
    }
    return s;
}

}  // namespace engine
