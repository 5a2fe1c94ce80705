/*
 * Runs Resources against a real folder tree in the temp directory, covering both text files read
 * from disk and typed objects registered in memory. Files and registered objects are addressed by
 * relative, slash-separated paths, and a text path may omit its extension. Resources keeps static
 * state, so each test starts with Init on a new tree and ends with Shutdown before the tree is
 * deleted. Individual tests then add files, overrides or registrations on top of that common
 * starting point.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "engine/Resources.h"

using engine::Prefab;
using engine::Resources;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id gives test processes running at the same time separate trees;
        // the removal below clears leftovers if an id is reused.
        base_ = fs::temp_directory_path() / ("inkfuse-res-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        root_ = base_ / "assets";
        Put(root_ / "Stage/stage010.json", "root 10");
        Put(root_ / "Stage/stage002.json", "root 2");
        Put(root_ / "Stage/stage001.txt", "root 1 txt");
        Put(root_ / "Stage/readme.md", "not a resource");
        Put(root_ / "Stage/sub/stage999.json", "nested");
        Put(root_ / "config/ads.json", "{}");
        // Sits one level above the asset root, so "../secret" points at a file that exists and a
        // failed load can't be put down to a missing file.
        Put(base_ / "secret.json", "outside the assets");
        Resources::Init(root_.string());
    }
    void TearDown() override {
        Resources::Shutdown();
        fs::remove_all(base_);
    }
    static void Put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call reads it.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path base_, root_;
};

using Paths = std::vector<std::string>;

TEST_F(ResourcesTest, FolderListingIsSortedAndKeepsOnlyResources) {
    // Files were created in the order 10, 2, 1, so the result shows sorting. Extensions are
    // dropped, readme.md is left out, and stage999 is absent because listing does not descend into
    // sub.
    EXPECT_EQ(Resources::ListFolder("Stage"), (Paths{"Stage/stage001", "Stage/stage002", "Stage/stage010"}));
    EXPECT_EQ(Resources::ListFolder("Stage/"), Resources::ListFolder("Stage"));
    EXPECT_EQ(Resources::ListFolder("Stage/sub"), (Paths{"Stage/sub/stage999"}));
    EXPECT_TRUE(Resources::ListFolder("Missing").empty());
    EXPECT_EQ(*Resources::LoadText("Stage/stage001"), "root 1 txt");
    EXPECT_EQ(*Resources::LoadText("Stage/stage002.json"), "root 2");
    EXPECT_FALSE(Resources::LoadText("Stage/readme"));
    EXPECT_FALSE(Resources::LoadText("Stage/sub"));
}

TEST_F(ResourcesTest, JsonIsPreferredOverTxt) {
    // Now stage002 exists with both extensions. The .json text wins, and the listing must still
    // hold that path once, not twice.
    Put(root_ / "Stage/stage002.txt", "root 2 txt");
    EXPECT_EQ(*Resources::LoadText("Stage/stage002"), "root 2");
    EXPECT_EQ(Resources::ListFolder("Stage"), (Paths{"Stage/stage001", "Stage/stage002", "Stage/stage010"}));
}

TEST_F(ResourcesTest, OverrideFolderReplacesTheShippedOne) {
    const fs::path mine = base_ / "my-stages";
    Put(mine / "stage002.json", "mine 2");
    Put(mine / "stage003.json", "mine 3");
    // The override replaces the folder as a whole, with no fallback per file: stage010 exists only
    // in the shipped folder and so stops loading.
    Resources::SetFolderOverride("Stage", mine.string());

    EXPECT_EQ(*Resources::LoadText("Stage/stage002"), "mine 2");
    EXPECT_EQ(*Resources::LoadText("Stage/stage003"), "mine 3");
    EXPECT_FALSE(Resources::LoadText("Stage/stage010")) << "the stage count is the override's own";
    EXPECT_EQ(*Resources::LoadText("config/ads"), "{}") << "other folders are untouched";
    EXPECT_EQ(Resources::ListFolder("Stage"), (Paths{"Stage/stage002", "Stage/stage003"}));

    // A folder whose name merely starts with the overridden one is not overridden.
    Put(root_ / "StageX/stage002.json", "x 2");
    EXPECT_EQ(*Resources::LoadText("StageX/stage002"), "x 2");

    Resources::SetFolderOverride("Stage", "");
    EXPECT_EQ(*Resources::LoadText("Stage/stage002"), "root 2");
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetFolderAreRefused) {
    // Some entries, such as "Stage//stage002" and "./Stage/stage002", would reach a shipped file
    // if the file system resolved them. They are refused all the same, and registration applies
    // the same rule as loading.
    const std::string bad[] = {"../secret", "Stage/../../secret", "Stage/../../secret.json", "/etc/hostname",
                               (base_ / "secret").string(), "Stage//stage002", "./Stage/stage002",
                               "Stage\\stage002", "C:/secret", ""};
    for (const std::string& p : bad) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Resources::IsSafePath(p));
        EXPECT_FALSE(Resources::LoadText(p));
        EXPECT_FALSE(Resources::Register<int>(p, std::make_shared<const int>(1)));
    }
    EXPECT_TRUE(Resources::ListFolder("..").empty());
    for (const char* p : {"Stage/stage002", "Citizens/03/head", "a.b/c"}) EXPECT_TRUE(Resources::IsSafePath(p)) << p;
}

TEST_F(ResourcesTest, RegistryIsTypedAndListsByPath) {
    auto rope = std::make_shared<const Prefab>("RopeObject", [](engine::GameObject&) {});
    ASSERT_TRUE(Resources::Register<Prefab>("RopeObject", rope));
    EXPECT_EQ(Resources::Load<Prefab>("RopeObject"), rope);
    EXPECT_EQ(Resources::Load<std::string>("RopeObject"), nullptr) << "another type reads as absent";
    EXPECT_EQ(Resources::Load<Prefab>("Missing"), nullptr);

    std::vector<std::shared_ptr<const Prefab>> gimmicks;
    // Registered out of alphabetical order so that insertion order can't pass for path order in
    // the LoadAll check.
    for (const char* name : {"Cross", "Arrow", "Bar"}) {
        gimmicks.push_back(std::make_shared<const Prefab>(name, [](engine::GameObject&) {}));
        Resources::Register<Prefab>(std::string("GimmickController/") + name, gimmicks.back());
    }
    Resources::Register<std::string>("GimmickController/Label", std::make_shared<const std::string>("x"));
    Resources::Register<Prefab>("GimmickControllerX/Other", rope);
    // Reuses rope, whose name() stays "RopeObject" whatever path it is stored under. That is why
    // the expected names end with it: "Deep/Inner" sorts after "Cross". Label is skipped for its
    // type, and GimmickControllerX is a different folder.
    Resources::Register<Prefab>("GimmickController/Deep/Inner", rope);

    std::vector<std::string> names;
    for (const auto& p : Resources::LoadAll<Prefab>("GimmickController")) names.push_back(p->name());
    EXPECT_EQ(names, (Paths{"Arrow", "Bar", "Cross", "RopeObject"})) << "path order, subfolders included";

    // Registering again replaces; Shutdown forgets everything.
    Resources::Register<Prefab>("RopeObject", gimmicks[0]);
    EXPECT_EQ(Resources::Load<Prefab>("RopeObject"), gimmicks[0]);
    // TearDown calls Shutdown again after this, so a second call in a row has to be harmless.
    Resources::Shutdown();
    EXPECT_EQ(Resources::Load<Prefab>("RopeObject"), nullptr);
    EXPECT_TRUE(Resources::LoadAll<Prefab>("").empty());
}

}  // namespace
