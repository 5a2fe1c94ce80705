/*
 * Exercises the section registry behind Report, in which named callbacks each supply one JSON
 * value and Build writes them into the caller's object. The registry is static, so the fixture
 * clears it around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Report.h"

using engine::Report;
using nlohmann::json;

namespace {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { Report::Clear(); }
    // Callbacks capture the test's local vector by reference, so none may stay registered once the
    // test body has returned.
    void TearDown() override { Report::Clear(); }
};

TEST_F(ReportTest, SectionsRunInOrderReplaceByNameAndMergeObjects) {
    std::vector<std::string> order;
    Report::AddSection("b", [&] {
        order.push_back("b");
        return json(1);
    });
    Report::AddSection("a", [&] {
        order.push_back("a");
        return json{{"x", 1}};
    });
    Report::AddSection("b", [&] {  // replaces the first "b", keeps its place
        order.push_back("b2");
        return json("two");
    });
    Report::AddSection("broken", []() -> json { throw std::runtime_error("no data"); });

    // Section "a" returns x=1 while the object already holds y=2 under that key, so Build must
    // keep both members.
    json out = {{"frames", 10}, {"a", {{"y", 2}}}};
    Report::Build(out);
    EXPECT_EQ(order, (std::vector<std::string>{"b2", "a"}));
    EXPECT_EQ(out["frames"], 10);
    EXPECT_EQ(out["a"], (json{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(out["b"], "two");
    EXPECT_EQ(out["broken"]["error"], "no data");

    Report::RemoveSection("a");
    EXPECT_FALSE(Report::HasSection("a"));
    json fresh;
    Report::Build(fresh);
    EXPECT_TRUE(fresh.is_object());
    EXPECT_FALSE(fresh.contains("a"));
}

}  // namespace
