#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using testing_support::RunInkfuse;
namespace fs = std::filesystem;

// A stage shared as a code plays like its numbered original but leaves the progress alone.
TEST(PlayCodeRunTest, SharedStageClearsWithItsSolutionAndSavesNothing) {
    const fs::path data = fs::temp_directory_path() / ("inkfuse-playcode-" + std::to_string(::getpid()));
    fs::remove_all(data);
    auto code = RunInkfuse("--share-code 1");
    ASSERT_EQ(code.exitCode, 0) << code.err;
    std::string c = code.out;
    while (!c.empty() && c.back() == '\n') c.pop_back();

    auto r = RunInkfuse("--headless --data-dir '" + data.string() + "' --play-code " + c + " --replay '" +
                        INKFUSE_SOURCE_DIR "/assets/solutions/stage001.json' --report -");
    ASSERT_NE(r.out.find('{'), std::string::npos) << r.err;
    const auto j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_TRUE(j["stage"]["cleared"].get<bool>());
    EXPECT_EQ(j["stage"]["stars"], 3);
    EXPECT_TRUE(j["progress"]["ClearStage"].is_null()) << j["progress"].dump();
    fs::remove_all(data);

    std::string tampered = c;
    tampered[c.size() / 2] = tampered[c.size() / 2] == 'Q' ? 'R' : 'Q';
    auto bad = RunInkfuse("--headless --frames 1 --play-code " + tampered);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("damaged"), std::string::npos) << bad.err;
}

}  // namespace
