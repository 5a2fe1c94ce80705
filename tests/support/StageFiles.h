#pragma once
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The stage numbers that have a record file in `dir` (stageNNN.json), ascending.
inline std::vector<int> StageNumbersIn(const std::filesystem::path& dir) {
    std::set<int> found;
    const std::regex name("stage([0-9]{3,})\\.json");
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) found.insert(std::stoi(m[1]));
    }
    return {found.begin(), found.end()};
}

}  // namespace testing_support
