#pragma once
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// The replay files of a solutions folder, by name.
inline std::vector<std::string> SolutionFilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A test name from a solution file name: "stage004-fewer.json" -> "stage004_fewer".
inline std::string SolutionTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string s = info.param.substr(0, info.param.size() - 5);
    std::replace(s.begin(), s.end(), '-', '_');
    return s;
}

}  // namespace testing_support
