#pragma once
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace engine {

// The mixer (with every decoder it links) and the image writer, loaded when first needed: a run
// without a sound device or a screenshot never maps them. The browser build links them.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_MasterVolume) MasterVolume;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ReserveChannels) ReserveChannels;
    decltype(&Mix_GroupChannels) GroupChannels;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_FreeChunk) FreeChunk;

    // Null when the library cannot be loaded (then there is no sound, as without a device).
    static const MixerLibrary* Get();
};

struct ImageLibrary {
    decltype(&IMG_SavePNG) SavePNG;

    static const ImageLibrary* Get();
};

}  // namespace engine
