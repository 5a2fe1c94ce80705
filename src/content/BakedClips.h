#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The sound effects baked into one file by the build, so the game reads them instead of
// synthesising them at every start. The file carries each clip's sample count; a file that does
// not match the recipes (missing, short, older) is not used.
namespace inkfuse::sound {

// Writes every recipe's samples; false when the file cannot be written.
bool WriteBakedClips(const std::string& path);
// Reads clip `index`; false (and `out` untouched) when the file does not hold it as the recipes
// say it should be.
bool ReadBakedClip(const std::string& path, size_t index, std::vector<float>& out);

}  // namespace inkfuse::sound
