/*
 * Checks that a stage survives being packed into a share code and unpacked again, and that a
 * damaged or foreign code is refused with a reason. The round trip runs over the JSON records in
 * the assets folder, while the refusals use codes built or damaged by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stage/ShareCode.h"

namespace fs = std::filesystem;
using inkfuse::ShareCode;

namespace {

// Binary mode keeps the bytes as they are on disk, without line-ending translation.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<fs::path> ShippedRecords() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(INKFUSE_SOURCE_DIR) / "assets" / "Stage"))
        if (e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the order of the records the same from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(ShareCodeTest, EveryShippedRecordRoundTrips) {
    const std::vector<fs::path> records = ShippedRecords();
    ASSERT_FALSE(records.empty());
    for (const fs::path& p : records) {
        SCOPED_TRACE(p.filename().string());
        inkfuse::StageParse parsed = inkfuse::ParseStage(Slurp(p));
        ASSERT_TRUE(parsed.stage) << parsed.error;
        const std::string code = ShareCode::EncodeStage(*parsed.stage);
        EXPECT_LT(code.size(), 2000u);
        // The cast matters because isalnum is undefined for a negative char.
        for (char c : code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
        ShareCode::StageDecode back = ShareCode::DecodeStage(code);
        ASSERT_TRUE(back.stage) << back.error;
        // The stages are compared through their JSON text, so a difference shows up only in what
        // StageToJson writes.
        EXPECT_EQ(inkfuse::StageToJson(*back.stage), inkfuse::StageToJson(*parsed.stage));
    }
}

TEST(ShareCodeTest, BadCodesSayWhyAndNeverPlay) {
    const std::string good = ShareCode::Pack(ShareCode::Kind::STAGE, R"({"limitLength":100})");
    std::string flipped = good;
    // Picks B when the middle character is already A, so the code is changed whatever it held.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        std::string code;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"   \n", "empty"},
        {"abc$def", "characters"},
        {"A", "damaged"},
        {"AAAA", "too short"},
        {flipped, "damaged"},
        {good.substr(0, good.size() - 2), "damaged"},
        {std::string(ShareCode::kMaxCodeChars + 1, 'A'), "too long"},
        {ShareCode::Pack(ShareCode::Kind::PROGRESS, "{}"), "progress code"},
        {ShareCode::Pack(ShareCode::Kind::STAGE, "not json"), "no playable stage"},
        {ShareCode::Pack(ShareCode::Kind::STAGE, R"({"limitLength":"lots"})"), "limitLength"},
        {ShareCode::Pack(ShareCode::Kind::STAGE, std::string(ShareCode::kMaxTextBytes + 1, ' ')), "too much"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 40));
        ShareCode::StageDecode d = ShareCode::DecodeStage(c.code);
        EXPECT_FALSE(d.stage);
        // Only a part of the message is matched, so its wording may change around that part.
        EXPECT_NE(d.error.find(c.says), std::string::npos) << d.error;
    }
}

TEST(ShareCodeTest, PastedCodeToleratesSpacesAndLineBreaks) {
    const std::string good = ShareCode::Pack(ShareCode::Kind::PROGRESS, "hello");
    // Puts blanks at the front and a line break after the fifth character, as a mail or chat
    // program might wrap it.
    const std::string wrapped = "  " + good.substr(0, 5) + "\r\n " + good.substr(5) + "\n";
    EXPECT_EQ(ShareCode::Unpack(ShareCode::Kind::PROGRESS, wrapped).text, "hello");
}
