/*
 * Keeps an index of the stage files in memory and loads single stages through it. Get hands out
 * the one shared catalog, rebuilding it first if the resources' generation changed or Forget
 * marked it stale. Rebuild lists names and sizes, with stage n at position n - 1; Load reads,
 * checks and parses one record and notes the outcome in its entry, which KnownBad and ProblemOf
 * consult. Nothing here locks, so threads must not use it at the same time.
 */
#include "stage/StageCatalog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Resources.h"
#include "stage/Stage.h"

namespace inkfuse {

namespace fs = std::filesystem;

namespace {

// The stage number of a resource path "Stage/stageNNN", or 0 when the name is not one that
// StageRepository::PathOf makes.
int NumberOf(const std::string& path) {
    const std::string prefix = std::string(StageRepository::kFolder) + "/stage";
    if (path.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = path.substr(prefix.size());
    if (digits.empty() || digits.size() > 4) return 0;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // Making the name again rejects other spellings: "Stage/stage7" and "Stage/stage0007" both
    // parse to 7, but PathOf(7) is "Stage/stage007".
    return n >= 1 && StageRepository::PathOf(n) == path ? n : 0;
}

std::optional<std::string> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

StageProblem TooLarge(const std::string& file, uintmax_t bytes) {
    return {file, "", "", "the record is " + std::to_string(bytes) + " bytes, more than the " +
                              std::to_string(StageLimits::kMaxFileBytes) + " allowed"};
}

}  // namespace

StageCatalog& StageCatalog::Get() {
    StageCatalog& c = Instance();
    // A new generation also clears the log and counters; a rebuild after Forget keeps them. Both
    // replace the entries, so a pointer from ProblemOf must not be held across Get.
    const bool newRun = c.generation_ != engine::Resources::generation();
    if (newRun) {
        c.errors_.clear();
        c.listings_ = c.reads_ = 0;
    }
    if (newRun || c.stale_) c.Rebuild();
    return c;
}

StageCatalog& StageCatalog::Instance() {
    static StageCatalog catalog;
    return catalog;
}

// Goes through Instance because Get could rebuild at once; the mark waits for the next Get.
void StageCatalog::Forget() { Instance().stale_ = true; }

void StageCatalog::Rebuild() {
    generation_ = engine::Resources::generation();
    stale_ = false;
    ++listings_;
    // Refusals learned from earlier loads go with the entries; only missing and oversized files
    // are found again below.
    entries_.clear();
    std::vector<std::pair<int, std::string>> found;
    for (const std::string& path : engine::Resources::ListFolder(StageRepository::kFolder)) {
        const int n = NumberOf(path);
        if (n < 1 || n > kMaxStages) continue;
        if (std::optional<std::string> file = engine::Resources::Locate(path)) found.emplace_back(n, *file);
    }
    int highest = 0;
    for (const auto& f : found) highest = std::max(highest, f.first);
    entries_.resize(static_cast<size_t>(highest));
    // Numbers start out as missing, then the files found overwrite theirs. With files 1 and 3,
    // entry 2 keeps its problem as a gap.
    for (int n = 1; n <= highest; ++n) {
        Entry& e = entries_[static_cast<size_t>(n - 1)];
        e.file = StageRepository::PathOf(n) + ".json";
        e.problem = StageProblem{e.file, "", "", "there is no record file for this stage number"};
    }
    for (const auto& [n, file] : found) {
        Entry& e = entries_[static_cast<size_t>(n - 1)];
        e.listed = true;
        e.file = file;
        e.problem.reset();
        std::error_code ec;
        const uintmax_t bytes = fs::file_size(file, ec);
        // On failure file_size returns the largest uintmax_t, so without testing `ec` a file of
        // unknown size would be marked too large.
        if (!ec && bytes > StageLimits::kMaxFileBytes) e.problem = TooLarge(file, bytes);
    }
}

StageCatalog::Entry* StageCatalog::At(int n) {
    return n >= 1 && n <= count() ? &entries_[static_cast<size_t>(n - 1)] : nullptr;
}
const StageCatalog::Entry* StageCatalog::At(int n) const {
    return n >= 1 && n <= count() ? &entries_[static_cast<size_t>(n - 1)] : nullptr;
}

bool StageCatalog::Listed(int n) const {
    const Entry* e = At(n);
    return e && e->listed;
}

bool StageCatalog::KnownBad(int n) const {
    const Entry* e = At(n);
    return e && e->problem.has_value();
}

const StageProblem* StageCatalog::ProblemOf(int n) const {
    const Entry* e = At(n);
    return e && e->problem ? &*e->problem : nullptr;
}

std::shared_ptr<Stage> StageCatalog::Load(int n, StageProblem* problem) {
    auto refuse = [&](StageProblem p) -> std::shared_ptr<Stage> {
        // Copied before the next line moves it away. Past the index there is no entry, and just
        // the caller gets the reason.
        if (Entry* e = At(n)) e->problem = p;
        if (problem) *problem = std::move(p);
        return nullptr;
    };
    // Numbers past the indexed range still load by name (a record added while running, or a
    // number the count does not reach), with the same checks.
    if (n < 1) {
        if (problem) *problem = StageProblem{std::string(StageRepository::kFolder), "", std::to_string(n),
                                             "stage numbers start at 1"};
        return nullptr;
    }
    const std::string path = StageRepository::PathOf(n);
    const std::optional<std::string> file = engine::Resources::Locate(path);
    if (!file) {
        if (problem) *problem = StageProblem{path + ".json", "", "", "there is no record file for this stage number"};
        return nullptr;
    }
    std::error_code ec;
    const uintmax_t bytes = fs::file_size(*file, ec);
    // Comes before reading, so a file found too large is neither held in memory nor counted as a
    // read.
    if (!ec && bytes > StageLimits::kMaxFileBytes) return refuse(TooLarge(*file, bytes));
    ++reads_;
    const std::optional<std::string> text = ReadAll(*file);
    if (!text) return refuse({*file, "", "", "the record cannot be read"});
    StageProblem first;
    if (FirstStageProblem(*text, *file, first)) return refuse(std::move(first));
    StageParse parsed = ParseStage(*text);
    if (!parsed.stage) return refuse({*file, "", "", parsed.error});
    if (Entry* e = At(n)) {
        e->listed = true;
        // Clears an earlier refusal, so a repaired file is playable again without a rebuild.
        e->problem.reset();
    }
    return std::make_shared<Stage>(std::move(*parsed.stage));
}

StageRepository::Loaded StageCatalog::LoadForPlay(int n) {
    StageProblem p;
    std::shared_ptr<Stage> stage = Load(n, &p);
    // No record past the last one is the normal end of the stages, not a fault.
    const bool fault = Listed(n) || (n >= 1 && n <= count());
    // With a count of 3, a refusal of stage 2 is logged, while stage 4 just returns its reason.
    // Loading a bad stage twice logs it twice.
    if (!stage && fault) {
        const std::string line = "stage " + std::to_string(n) + " refused: " + p.Line();
        std::fprintf(stderr, "inkfuse: %s\n", line.c_str());
        errors_.push_back(line);
    }
    if (!stage) return {nullptr, p.Line()};
    return {std::move(stage), {}};
}

}  // namespace inkfuse
