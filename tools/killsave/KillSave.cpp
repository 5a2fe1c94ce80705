// Kill-during-save trials: a real game process clears stage 1 and saves, and is killed with
// SIGKILL at a random moment. Afterwards its data folder must hold either the progress it had
// before or the progress of the clear, whole: never a torn file, never the clear without its
// stars.
//
//   killsave [--trials N] [--jobs J] [--seed S] [--bin PATH] [--source DIR]
//
// Prints the counts (old, new, failures) and exits 1 if any trial failed.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Before: stage 2 cleared with 2 stars.
const std::string kOld = R"({"clearStageNos":[2],"stars":[0,0,2,0,0,0,0,0,0,0]})";

// The defaults hold for options that are not given; the two paths are compiled in.
struct Options {
    int trials = 500;
    int jobs = 2;
    uint32_t seed = 1;
    std::string bin = INKFUSE_BIN;
    std::string source = INKFUSE_SOURCE_DIR;
};

// A file that cannot be opened reads as empty text, which Stored then reports as torn.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Puts the folder back to the state before the clear. Removing it first also drops whatever a
// killed run left behind.
void Prepare(const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data);
    const nlohmann::json prefs = {{"ClearStage", {{"s", kOld}}}, {"BgmVolume", {{"f", 1.0}}}};
    std::ofstream(data / "prefs.json", std::ios::binary) << prefs.dump();
}

// Starts the game without a shell in between, so the pid is the game's own and SIGKILL hits it
// directly. Returns -1 if the spawn fails; otherwise the caller has to wait for the process.
pid_t Start(const Options& o, const fs::path& data) {
    const std::string replay = o.source + "/assets/solutions/stage001.json";
    const std::string stages = o.source + "/assets/Stage";
    std::vector<std::string> args = {o.bin, "--headless", "--data-dir", data.string(), "--stages-dir", stages,
                                     "--stage", "1", "--replay", replay, "--seconds", "5.5"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // Inherited SDL_ variables are left out, so the dummy drivers above are the only values the
    // game finds.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
    // Made only once env is complete, because a growing vector moves its strings and would leave
    // these pointers dangling.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, o.bin.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// What the folder holds after a trial: the old text, the new one, or something else (a failure).
std::string Stored(const fs::path& data) {
    const nlohmann::json j = nlohmann::json::parse(ReadAll(data / "prefs.json"), nullptr, false);
    // Each level is checked before the next is entered. The failure text starts with '<', which
    // main looks for after the calibration.
    if (!j.is_object() || !j.contains("ClearStage") || !j["ClearStage"].is_object() ||
        !j["ClearStage"].contains("s") || !j["ClearStage"]["s"].is_string())
        return "<torn or unreadable: " + ReadAll(data / "prefs.json").substr(0, 120) + ">";
    return j["ClearStage"]["s"].get<std::string>();
}

// One unkilled run: how long it takes, when the file changes, and what it ends with.
struct Calibration {
    double runMs = 0;
    // Stays 0 when no change of the file was seen.
    double saveMs = 0;
    std::string newText;
};

// If the game cannot be started, newText stays empty and main gives up.
Calibration Calibrate(const Options& o, const fs::path& data) {
    Prepare(data);
    // The inode is noted before the run: a save that renames a new file over the old one shows as
    // a changed inode.
    struct stat before {};
    ::stat((data / "prefs.json").c_str(), &before);
    const auto t0 = Clock::now();
    const pid_t pid = Start(o, data);
    Calibration c;
    if (pid < 0) return c;
    int status = 0;
    // WNOHANG returns 0 while the game still runs, so the loop can look at the file about every
    // 100 microseconds. Only the first change is timed.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        struct stat now {};
        if (c.saveMs == 0 && ::stat((data / "prefs.json").c_str(), &now) == 0 && now.st_ino != before.st_ino)
            c.saveMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    c.runMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    c.newText = Stored(data);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        // Text that is no number reads as 0 and is raised to 1, so at least one trial runs.
        if (a == "--trials") o.trials = std::max(1, std::atoi(v.c_str()));
        else if (a == "--jobs") o.jobs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--seed") o.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
        else if (a == "--bin") o.bin = v;
        else if (a == "--source") o.source = v;
        else {
            std::fprintf(stderr, "killsave: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    const fs::path root = fs::temp_directory_path() / ("inkfuse-killsave-" + std::to_string(::getpid()));
    const Calibration cal = Calibrate(o, root / "calibration");
    // Without a new text that differs from the old one, the trials could not tell the two outcomes
    // apart.
    if (cal.newText == kOld || cal.newText.empty() || cal.newText[0] == '<') {
        std::fprintf(stderr, "killsave: an unkilled run did not save the clear (got %s)\n", cal.newText.c_str());
        return 1;
    }
    // Half the kills anywhere in the run, half in the few milliseconds around the save.
    const double saveAt = cal.saveMs > 0 ? cal.saveMs : cal.runMs * 0.8;

    // Shared by all workers: next hands out the trial numbers, the others add up the outcomes.
    std::atomic<int> next{0}, oldCount{0}, newCount{0}, failures{0};
    std::mutex printMutex;
    std::vector<std::thread> workers;
    for (int w = 0; w < o.jobs; ++w) {
        workers.emplace_back([&, w] {
            // Each worker has its own generator. With several jobs, timing decides which worker
            // takes which trial, so the seed alone does not fix the delay of a given trial.
            std::mt19937 rng(o.seed * 7919u + static_cast<uint32_t>(w));
            // One folder per worker, used for one trial after another, so two running games never
            // share a file.
            const fs::path data = root / ("job" + std::to_string(w));
            // With 3 trials and 2 workers, the numbers 0, 1 and 2 are each taken once, and a
            // worker stops at its first number from 3 up.
            for (int t = next++; t < o.trials; t = next++) {
                Prepare(data);
                const bool nearSave = (t % 2) == 1;
                // With the save at 400 ms, an odd trial is killed between 395 and 405 ms, an even
                // one anywhere from 0 to the run's length. The lower end is held at 0 for a very
                // early save.
                const double ms = nearSave ? std::uniform_real_distribution<double>(std::max(0.0, saveAt - 5), saveAt + 5)(rng)
                                           : std::uniform_real_distribution<double>(0, cal.runMs)(rng);
                pid_t pid = Start(o, data);
                // Up to three more attempts, so a passing shortage of processes does not count as
                // a failed trial.
                for (int retry = 0; pid < 0 && retry < 3; ++retry) pid = Start(o, data);
                if (pid < 0) {
                    ++failures;
                    std::lock_guard<std::mutex> lock(printMutex);
                    std::fprintf(stderr, "killsave: trial %d: cannot start %s\n", t, o.bin.c_str());
                    continue;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(ms * 1000)));
                // The game may have ended by itself by now. Its pid stays reserved until the
                // waitpid below, so the signal cannot reach another process.
                kill(pid, SIGKILL);
                int status = 0;
                // Once this returns the game is gone, and nothing writes to the folder while
                // Stored reads it.
                waitpid(pid, &status, 0);
                const std::string got = Stored(data);
                if (got == kOld) {
                    ++oldCount;
                } else if (got == cal.newText) {
                    ++newCount;
                } else {
                    ++failures;
                    std::lock_guard<std::mutex> lock(printMutex);
                    std::fprintf(stderr, "killsave: trial %d killed at %.2f ms left %s\n", t, ms, got.c_str());
                }
            }
        });
    }
    // The counts are final and the folders free to remove only after every worker has ended.
    for (std::thread& t : workers) t.join();
    fs::remove_all(root);
    std::printf("killsave: %d trials, %d old, %d new, %d failures (run %.0f ms, save at %.0f ms, %d jobs)\n",
                o.trials, oldCount.load(), newCount.load(), failures.load(), cal.runMs, saveAt, o.jobs);
    return failures.load() == 0 ? 0 : 1;
}
