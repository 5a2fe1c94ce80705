/*
 * Stores the synthesised clips as one binary file and loads single clips back from it. The layout
 * is an eight-byte magic, the clip count, one sample count per clip, then the samples of all clips
 * back to back in recipe order. The reader checks that header against the current recipes before
 * it trusts any offset, so changing the layout means changing both sides together.
 */
#include "content/BakedClips.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "content/SoundRecipes.h"

namespace inkfuse::sound {

namespace {

constexpr char kMagic[8] = {'I', 'N', 'K', 'C', 'L', 'I', 'P', '1'};

// Samples are stored as the machine's own floats; the file is made by the same build that reads it.
bool ReadHeader(std::ifstream& f, std::vector<uint32_t>& counts) {
    char magic[8];
    uint32_t n = 0;
    if (!f.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
    if (!f.read(reinterpret_cast<char*>(&n), sizeof n) || n != RecipeCount()) return false;
    counts.resize(n);
    if (!f.read(reinterpret_cast<char*>(counts.data()), static_cast<std::streamsize>(n * sizeof(uint32_t))))
        return false;
    // Clip lengths are compared one by one because the seek to a clip is a sum of these counts.
    for (size_t i = 0; i < n; ++i)
        if (counts[i] != static_cast<uint32_t>(RecipeSampleCount(i))) return false;
    return true;
}

}  // namespace

bool WriteBakedClips(const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const uint32_t n = static_cast<uint32_t>(RecipeCount());
    f.write(kMagic, sizeof kMagic);
    f.write(reinterpret_cast<const char*>(&n), sizeof n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t count = static_cast<uint32_t>(RecipeSampleCount(i));
        f.write(reinterpret_cast<const char*>(&count), sizeof count);
    }
    for (size_t i = 0; i < n; ++i) {
        const std::vector<float> s = Synthesise(i);
        // The header already promises this length, and a clip of another size would shift the ones
        // after it.
        if (s.size() != static_cast<size_t>(RecipeSampleCount(i))) return false;
        f.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size() * sizeof(float)));
    }
    f.flush();
    return static_cast<bool>(f);
}

bool ReadBakedClip(const std::string& path, size_t index, std::vector<float>& out) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint32_t> counts;
    if (!f || !ReadHeader(f, counts) || index >= counts.size()) return false;
    uint64_t offset = 0;
    for (size_t i = 0; i < index; ++i) offset += counts[i];
    // The header check left the stream at the first sample. With counts 100, 50 and 70, clip 2
    // starts 150 floats further on.
    f.seekg(static_cast<std::streamoff>(offset * sizeof(float)), std::ios::cur);
    std::vector<float> s(counts[index]);
    if (!f.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * sizeof(float))))
        return false;
    // Assigned after the whole read succeeded, which keeps the caller's samples intact on failure.
    out = std::move(s);
    return true;
}

}  // namespace inkfuse::sound
