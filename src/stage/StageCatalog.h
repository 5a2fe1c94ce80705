#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/Stage.h"
#include "stage/StageCheck.h"

namespace inkfuse {

// The stage records of the folder "Stage", indexed once per run (and again when the folder is
// redirected): which numbers have a file, how big each is, and which are known to be unplayable.
// The index reads no record; a record is read, checked and parsed only when it is loaded.
//
// Stages are counted by the numbers in the file names, stage001 to the highest: a broken or
// missing record inside that range leaves a gap the home screen shows as locked, and never
// renumbers the stages after it.
class StageCatalog {
public:
    static constexpr int kMaxStages = 999;

    // The index of the folder as the resources resolve it now.
    static StageCatalog& Get();
    // Drops the index so that the next use lists the folder again (after files were added).
    static void Forget();

    int count() const { return static_cast<int>(entries_.size()); }
    // A record file for stage n exists.
    bool Listed(int n) const;
    // Stage n cannot be played: no file, a file over the size limit, or a record refused when it
    // was last loaded. Stages not yet loaded are not known to be bad.
    bool KnownBad(int n) const;
    const StageProblem* ProblemOf(int n) const;

    // Record n, read, checked and parsed afresh (the caller owns that copy), or null with the
    // reason in `problem` when given. The reason is remembered for KnownBad.
    std::shared_ptr<Stage> Load(int n, StageProblem* problem = nullptr);
    // Load for play: a refusal is also written as one line on standard error and kept for the
    // run's report.
    StageRepository::Loaded LoadForPlay(int n);
    // Every refusal written this run, in order.
    const std::vector<std::string>& errors() const { return errors_; }
    // How often this run listed the folder and read a record (the count must not cost reads).
    int listings() const { return listings_; }
    int recordReads() const { return reads_; }

private:
    struct Entry {
        bool listed = false;
        std::string file;  // the file it reads from, or the name it would have
        std::optional<StageProblem> problem;
    };
    static StageCatalog& Instance();
    void Rebuild();
    Entry* At(int n);
    const Entry* At(int n) const;

    uint64_t generation_ = 0;
    bool stale_ = false;
    int listings_ = 0;
    int reads_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::string> errors_;
};

}  // namespace inkfuse
