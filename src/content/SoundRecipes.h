#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// How each of the game's sound effects is made: the one source of its samples, whether they are
// synthesised at run time or baked into a file by the build.
namespace inkfuse::sound {

size_t RecipeCount();
std::string_view RecipeName(size_t index);
int RecipeSampleCount(size_t index);
// The finished samples of clip `index` (deterministic).
std::vector<float> Synthesise(size_t index);

}  // namespace inkfuse::sound
