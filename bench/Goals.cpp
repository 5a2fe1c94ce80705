// Start-up time and peak memory of the runner, heap calls per frame, the frame loop of each
// shipped stage against the Box2D step inside it, and the software-rendered frame.
#include "Goals.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeapCount.h"
#include "StageRun.h"
#include "StepClock.h"
#include "engine/RenderSystem.h"
#include "engine/Scene.h"

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes its own copy, so sorting leaves the caller's order alone. With an even count it returns
// the upper of the two middle values: four samples give index 2, nine give index 4. An empty list
// gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Filled by two different runs: Spawn sets ms and Peak sets peakKb, so the other figure stays 0.
// ok becomes true only for a normal exit with code 0; a process that could not be started leaves
// every field at its default.
struct Child {
    bool ok = false;
    double ms = 0;
    long peakKb = 0;
};

// The peak resident set of a stopped process, from its own memory map.
long PeakKb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kb = 0;
    // Reads the first word of a line, then drops the rest of it, so a value further along is not
    // taken for a key. The figure is in kB; 0 means the file or the line was not there.
    while (f >> key) {
        if (key == "VmHWM:") {
            f >> kb;
            return kb;
        }
        f.ignore(1 << 20, '\n');
    }
    return 0;
}

// Runs the runner with these arguments and stops it just before it exits, to read the peak of
// its own memory (the exit status's figure would count the parent's pages the child started
// with).
Child Peak(const std::vector<std::string>& args) {
    // The pointers borrow from args, which must outlive the exec. The closing null is how execv
    // finds the end of the list.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    const pid_t pid = fork();
    if (pid < 0) return c;
    if (pid == 0) {
        // Makes a successful exec stop the child with SIGTRAP, which is the stop the parent's
        // first waitpid expects.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const int out = open("/dev/null", O_WRONLY);
        if (out >= 0) dup2(out, 1);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the stdio flush, which would otherwise print
        // the parent's copied buffers a second time. The parent then sees an exit instead of a
        // stop and returns the empty Child.
        _exit(127);
    }
    int status = 0;
    // Stopped at the exec; from there on, stop again at the exit.
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return c;
    // Must be set while the child is still held at the exec; once it is continued it could reach
    // its end without the exit stop.
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        // An event stop carries SIGTRAP in the low byte of status >> 8 and the event number in the
        // byte above it. The child's memory map still exists at this point, so its peak can be
        // read; the child must then be continued, or it would never finish and the loop would wait
        // forever.
        if (WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            c.peakKb = PeakKb(pid);
            ptrace(PTRACE_CONT, pid, nullptr, nullptr);
            continue;
        }
        // Any other stop is a signal for the child: pass it on.
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(WIFSTOPPED(status) ? WSTOPSIG(status) : 0)));
    }
    // status is from the last wait, the one that ended the loop, so a child killed by a signal is
    // not ok even if its peak was read.
    c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return c;
}

// Runs the runner with these arguments; wall time to its exit.
Child Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    Child c;
    // Started before the spawn, so creating the process and loading the program are part of the
    // time.
    const auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) {
            c.ms = Ms(Clock::now() - t0);
            c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&fa);
    return c;
}

// Stage 7 gives stage007.json in the source tree's solutions folder.
std::string SolutionPath(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.json", stage);
    return std::string(INKFUSE_SOURCE_DIR) + "/assets/solutions/" + name;
}

// Raised by Row, cleared at the start of PrintGoals and returned at its end.
int g_missed = 0;
// Only the first character of op picks the direction: '<' wants the value at or under the goal,
// anything else at or above it. Equality meets the goal either way. The test uses the full value,
// not the two decimals printed.
void Row(const char* what, double value, const char* op, double goal, const char* unit) {
    const bool met = op[0] == '<' ? value <= goal : value >= goal;
    if (!met) ++g_missed;
    std::printf("  %-52s %10.2f %-3s  goal %s %.2f %-3s  %s\n", what, value, unit, op, goal, unit,
                met ? "met" : "MISSED");
}

// Times and counts are sums over one whole play, so readers divide by frames for an average.
// frames == 0 marks a stage that did not open or played nothing and must be checked before
// dividing.
struct StageFigures {
    int stage = 0;
    int frames = 0;
    double loopNs = 0;      // the whole frame loop
    double stepNs = 0;      // of which inside Box2D's step
    uint64_t buildHeap = 0; // the scene build
    uint64_t maxHeap = 0;   // the most of any frame
    int maxHeapFrame = 0;
    int heapFrames = 0;     // frames that made any heap call
    int quietHeapFrames = 0;  // of those, frames where no object came or went
    double renderMs = 0;    // median software frame
    double renderMaxMs = 0;
};

// Plays the stage once to its end. HeapCalls and StepNanos are running totals of the whole
// program, so each figure is the difference of two readings taken around the work it describes.
StageFigures Measure(int stage, SDL_Renderer* soft) {
    StageFigures f;
    f.stage = stage;
    StageRun run(stage);
    const uint64_t h0 = HeapCalls();
    if (!run.Open()) return f;
    f.buildHeap = HeapCalls() - h0;
    std::vector<double> renders;
    for (;;) {
        // Read before the clock starts, to tell afterwards whether the frame changed the number of
        // objects.
        const size_t objects = run.engine().scene().objectCount();
        const uint64_t heap = HeapCalls();
        const uint64_t step = StepNanos();
        const auto t0 = Clock::now();
        // A refused frame leaves before any sum is touched, so the call that ends the play adds
        // neither time nor heap calls.
        if (!run.Frame()) break;
        f.loopNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        f.stepNs += static_cast<double>(StepNanos() - step);
        // Read before the drawing and the push into renders below, whose allocations thus stay out
        // of this frame's count. The next frame takes a fresh baseline.
        const uint64_t calls = HeapCalls() - heap;
        ++f.frames;
        // Strictly greater, so the first frame to reach the maximum is the one kept. frames is
        // already raised, so the recorded frame number starts at 1.
        if (calls > f.maxHeap) {
            f.maxHeap = calls;
            f.maxHeapFrame = f.frames;
        }
        if (calls) {
            ++f.heapFrames;
            // Compares only the number of objects before and after the frame.
            if (run.engine().scene().objectCount() == objects) ++f.quietHeapFrames;
        }
        // Every tenth frame drawn by the software renderer, outside the loop's time.
        if (soft && f.frames % 10 == 0) {
            const auto r0 = Clock::now();
            engine::RenderSystem::Draw(run.engine().scene(), soft, 540, 960);
            SDL_RenderPresent(soft);
            renders.push_back(Ms(Clock::now() - r0));
        }
    }
    f.renderMs = Median(renders);
    f.renderMaxMs = renders.empty() ? 0 : *std::max_element(renders.begin(), renders.end());
    return f;
}

}  // namespace

int ProfileStage(int stage, int times, bool draw) {
    // Without draw both pointers stay null, and Measure then skips its drawing.
    SDL_Surface* surface = draw ? SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    SDL_Renderer* soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    double loop = 0, step = 0, render = 0;
    int frames = 0, quiet = 0;
    uint64_t worst = 0;
    for (int i = 0; i < times; ++i) {
        const StageFigures f = Measure(stage, soft);
        render += f.renderMs;
        quiet += f.quietHeapFrames;
        worst = std::max(worst, f.maxHeap);
        // A stage that played no frame ends the profile with 1, since there is nothing to average.
        if (!f.frames) return 1;
        loop += f.loopNs;
        step += f.stepNs;
        frames += f.frames;
    }
    // Nanoseconds over frames over 1000 gives microseconds per frame: 6,000,000 ns in 600 frames
    // prints 10.00. The ratio is taken from the totals of all plays, so it is not a mean of the
    // ratios of single plays.
    std::printf("stage %d x%d: loop %.2f us/f, step %.2f us/f, ratio %.2f", stage, times, loop / frames / 1000,
                step / frames / 1000, step > 0 ? loop / step : 0);
    // render holds one median per play, so this prints the mean of those medians.
    if (soft) std::printf(", software frame %.2f ms", render / times);
    std::printf(", most heap calls in a frame %llu, quiet frames with heap calls %d",
                static_cast<unsigned long long>(worst), quiet);
    std::printf("\n");
    // The renderer draws into the surface, so it has to go first.
    if (soft) SDL_DestroyRenderer(soft);
    if (surface) SDL_FreeSurface(surface);
    return 0;
}

int PrintGoals(const char* runner) {
    g_missed = 0;
    const std::string bin = runner;
    // The process id keeps two benchmarks running at once apart. Every runner launch below shares
    // this folder.
    const std::string data = (std::filesystem::temp_directory_path() /
                              ("inkfuse-bench-goals-" + std::to_string(::getpid()))).string();

    // Start-up: the boot frame, then the first home frame, then exit.
    std::vector<double> starts;
    bool startOk = true;
    // The median of nine is the fifth fastest, so a slow first launch does not move it much. A
    // failed launch still adds its time, but clears startOk, which prints a note above the goals.
    for (int i = 0; i < 9; ++i) {
        const Child c = Spawn({bin, "--headless", "--frames", "2", "--data-dir", data});
        startOk = startOk && c.ok;
        starts.push_back(c.ms);
    }
    // A launch of its own, because the ptrace stops would lengthen the timed ones.
    const long startPeak = Peak({bin, "--headless", "--frames", "2", "--data-dir", data}).peakKb;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::vector<StageFigures> stages;
    const int count = StageRun::ShippedCount();
    for (int s = 1; s <= count; ++s) stages.push_back(Measure(s, soft));
    if (soft) SDL_DestroyRenderer(soft);
    if (surface) SDL_FreeSurface(surface);

    std::printf("\nshipped stages, each by its solution:\n");
    std::printf("  %5s %6s %10s %10s %7s %7s %9s %8s %8s %9s %9s\n", "stage", "frames", "loop us/f", "step us/f",
                "ratio", "build", "max heap", "at frame", "heap fr", "quiet fr", "render ms");
    for (const StageFigures& f : stages) {
        // A stage without frames would divide by zero; with 1 its row prints zeros.
        const double n = f.frames ? f.frames : 1;
        std::printf("  %5d %6d %10.2f %10.2f %7.2f %7llu %9llu %8d %8d %9d %9.2f\n", f.stage, f.frames,
                    f.loopNs / n / 1000, f.stepNs / n / 1000, f.stepNs > 0 ? f.loopNs / f.stepNs : 0,
                    static_cast<unsigned long long>(f.buildHeap), static_cast<unsigned long long>(f.maxHeap),
                    f.maxHeapFrame, f.heapFrames, f.quietHeapFrames, f.renderMs);
    }

    // The heaviest stage by measurement: the costliest frame loop, and the costliest drawing.
    const StageFigures* physics = nullptr;
    const StageFigures* drawing = nullptr;
    uint64_t worstHeap = 0, worstBuild = 0;
    int quiet = 0;
    for (const StageFigures& f : stages) {
        if (!f.frames) continue;
        // Compares the cost per frame, not the total: 8 ms over 200 frames (40 us) beats 9 ms over
        // 300 (30 us). On a tie the earlier stage stays.
        if (!physics || f.loopNs / f.frames > physics->loopNs / physics->frames) physics = &f;
        if (!drawing || f.renderMs > drawing->renderMs) drawing = &f;
        worstHeap = std::max(worstHeap, f.maxHeap);
        worstBuild = std::max(worstBuild, f.buildHeap);
        quiet += f.quietHeapFrames;
    }

    // Peak memory: the heaviest stage's solution, run by the runner.
    Child play;
    if (physics) {
        char stageNo[16];
        std::snprintf(stageNo, sizeof stageNo, "%d", physics->stage);
        play = Peak({bin, "--headless", "--stage", stageNo, "--replay", SolutionPath(physics->stage), "--data-dir", data});
    }
    std::error_code ec;
    // Comes after the last launch that uses the folder. With the error code a failed removal is
    // ignored instead of throwing.
    std::filesystem::remove_all(data, ec);

    std::printf("\ngoals:\n");
    if (!startOk) std::printf("  (the runner failed to start)\n");
    Row("start to first home frame, headless (median of 9)", Median(starts), "<=", 30, "ms");
    // From kB to MB: a peak of 16384 kB is 16.00 and still meets the goal.
    Row("peak RSS headless, start to home", static_cast<double>(startPeak) / 1024.0, "<=", 16, "MB");
    if (physics) {
        char what[96];
        // A failed run keeps its row and is marked in the label, so the figure is not read as that
        // of a complete play.
        std::snprintf(what, sizeof what, "peak RSS headless, stage %d solution%s", physics->stage,
                      play.ok ? "" : " (FAILED)");
        Row(what, static_cast<double>(play.peakKb) / 1024.0, "<=", 16, "MB");
        std::snprintf(what, sizeof what, "stage %d frame loop / its Box2D step", physics->stage);
        Row(what, physics->stepNs > 0 ? physics->loopNs / physics->stepNs : 0, "<=", 4, "x");
    }
    Row("most heap calls in one frame, any stage", static_cast<double>(worstHeap), "<=", 50, "");
    Row("heap calls of a stage build, any stage", static_cast<double>(worstBuild), "<=", 50, "");
    Row("frames with heap calls where no object came or went", quiet, "<=", 0, "");
    if (drawing) {
        char what[96];
        std::snprintf(what, sizeof what, "stage %d software frame 540x960 (median)", drawing->stage);
        Row(what, drawing->renderMs, "<=", 8, "ms");
    }
    return g_missed;
}

}  // namespace bench
