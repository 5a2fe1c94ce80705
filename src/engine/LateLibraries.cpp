/*
 * Fills tables of function pointers through which the mixer and image writer are called. On native
 * builds the first Get opens the shared library and looks up each entry by name, and later calls
 * return the same table or the same null. In the browser build the entries are the addresses of
 * linked functions, and Get does not return null.
 */
#include "engine/LateLibraries.h"

#include <SDL.h>

#include <type_traits>

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// Every entry or none: a library missing one is treated as missing.
template <typename Table, typename Fill>
const Table* Load(const char* file, Fill fill) {
    // Each table type has its own instantiation and so its own statics. A failed first try is
    // remembered, and later calls return null without opening the file again.
    static bool tried = false;
    static Table table{};
    static bool ok = false;
    if (tried) return ok ? &table : nullptr;
    tried = true;
    void* lib = SDL_LoadObject(file);
    if (!lib) return nullptr;
    ok = true;
    auto entry = [&](auto& slot, const char* name) {
        // decltype(slot) is a reference type; the reference is stripped to cast to the function
        // pointer type itself.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(lib, name));
        // One missing entry keeps ok false even when later ones resolve.
        ok = ok && slot;
    };
    fill(table, entry);
    // Kept loaded for the rest of the run: chunks and channels outlive any one user.
    return ok ? &table : nullptr;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
#define INKFUSE_ENTRY(slot, fn) t.slot = &fn
#else
// The name is stringized as written, so the lookup uses the same identifier that gave the slot its
// type.
#define INKFUSE_ENTRY(slot, fn) entry(t.slot, #fn)
#endif

const MixerLibrary* MixerLibrary::Get() {
    auto fill = [](MixerLibrary& t, [[maybe_unused]] auto&& entry) {
        INKFUSE_ENTRY(OpenAudio, Mix_OpenAudio);
        INKFUSE_ENTRY(CloseAudio, Mix_CloseAudio);
        INKFUSE_ENTRY(QuerySpec, Mix_QuerySpec);
        INKFUSE_ENTRY(MasterVolume, Mix_MasterVolume);
        INKFUSE_ENTRY(AllocateChannels, Mix_AllocateChannels);
        INKFUSE_ENTRY(ReserveChannels, Mix_ReserveChannels);
        INKFUSE_ENTRY(GroupChannels, Mix_GroupChannels);
        INKFUSE_ENTRY(GroupAvailable, Mix_GroupAvailable);
        INKFUSE_ENTRY(GroupOldest, Mix_GroupOldest);
        INKFUSE_ENTRY(PlayChannelTimed, Mix_PlayChannelTimed);
        INKFUSE_ENTRY(HaltChannel, Mix_HaltChannel);
        INKFUSE_ENTRY(Playing, Mix_Playing);
        INKFUSE_ENTRY(Volume, Mix_Volume);
        INKFUSE_ENTRY(Pause, Mix_Pause);
        INKFUSE_ENTRY(Resume, Mix_Resume);
        INKFUSE_ENTRY(PauseMusic, Mix_PauseMusic);
        INKFUSE_ENTRY(ResumeMusic, Mix_ResumeMusic);
        INKFUSE_ENTRY(FreeChunk, Mix_FreeChunk);
    };
#ifdef __EMSCRIPTEN__
    static MixerLibrary t{};
    // The static initializer runs fill a single time; 0 fills the place of entry, which this
    // build's macro ignores.
    static const bool once = (fill(t, 0), true);
    (void)once;
    return &t;
#else
    return Load<MixerLibrary>(INKFUSE_MIXER_LIBRARY, fill);
#endif
}

const ImageLibrary* ImageLibrary::Get() {
    auto fill = [](ImageLibrary& t, [[maybe_unused]] auto&& entry) { INKFUSE_ENTRY(SavePNG, IMG_SavePNG); };
#ifdef __EMSCRIPTEN__
    static ImageLibrary t{};
    static const bool once = (fill(t, 0), true);
    (void)once;
    return &t;
#else
    return Load<ImageLibrary>(INKFUSE_IMAGE_LIBRARY, fill);
#endif
}

#undef INKFUSE_ENTRY

}  // namespace engine
