/*
 * Runs a batch of numbered trials and returns their results in index order, in this process when
 * one job suffices and in forked workers otherwise. Each worker plays a fixed stride of indices
 * and writes one fixed-size message per trial into its own pipe. The parent polls the pipes,
 * rebuilds messages from the byte streams and files each result by its index, so arrival order
 * does not matter. Once every pipe has closed, it reaps the workers and checks exit codes and the
 * message count before adding to the running totals.
 */
#include "lab/TrialPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "lab/ProgressBar.h"

namespace lab {

namespace {

struct Message {
    uint64_t index;
    AttemptResult result;
};
// Messages cross the pipe as raw bytes and are rebuilt with memcpy, which is only valid for a
// trivially copyable type.
static_assert(std::is_trivially_copyable_v<Message>);

// A write may take only part of the data or be interrupted by a signal, so this loops until all n
// bytes are out; false means the pipe failed.
bool WriteAll(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::vector<char> pending;
};

}  // namespace

std::vector<AttemptResult> TrialPool::Run(size_t count, const Trial& trial, const std::string& label) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<AttemptResult> results(count);
    ProgressBar bar(label, count);
    // Never more workers than trials; an empty batch takes the in-process branch and returns an
    // empty vector.
    const size_t jobs = std::min<size_t>(static_cast<size_t>(jobs_), count);
    if (jobs <= 1) {
        for (size_t i = 0; i < count; ++i) {
            results[i] = trial(i);
            bar.Set(i + 1);
        }
    } else {
        // Output still buffered at the fork would be copied into each worker and could be printed
        // twice.
        std::fflush(nullptr);
        std::vector<Worker> workers(jobs);
        for (size_t w = 0; w < jobs; ++w) {
            int fds[2];
            if (::pipe(fds) != 0) throw std::runtime_error("cannot open a pipe to a worker");
            const pid_t pid = ::fork();
            if (pid < 0) throw std::runtime_error("cannot start a worker process");
            if (pid == 0) {
                ::close(fds[0]);
                // A worker never returns into its parent's code, whatever happens.
                try {
                    // With 10 trials and 4 jobs, worker 1 plays trials 1, 5 and 9.
                    for (size_t i = w; i < count; i += jobs) {
                        const Message m{i, trial(i)};
                        if (!WriteAll(fds[1], &m, sizeof m)) ::_exit(3);
                    }
                } catch (...) {
                    ::_exit(4);
                }
                ::close(fds[1]);
                ::_exit(0);
            }
            ::close(fds[1]);
            // The parent's write end is already closed, so later workers do not inherit it and
            // this pipe reports its end once the worker exits.
            workers[w].pid = pid;
            workers[w].fd = fds[0];
        }
        size_t done = 0;
        size_t open = jobs;
        std::vector<pollfd> polls;
        while (open > 0) {
            polls.clear();
            for (const Worker& wk : workers)
                if (wk.fd >= 0) polls.push_back({wk.fd, POLLIN, 0});
            if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
                throw std::runtime_error("cannot wait for the workers");
            for (Worker& wk : workers) {
                if (wk.fd < 0) continue;
                bool ready = false;
                for (const pollfd& p : polls)
                    if (p.fd == wk.fd && (p.revents & (POLLIN | POLLHUP | POLLERR))) ready = true;
                if (!ready) continue;
                char buf[4096];
                const ssize_t n = ::read(wk.fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    ::close(wk.fd);
                    wk.fd = -1;
                    --open;
                    continue;
                }
                wk.pending.insert(wk.pending.end(), buf, buf + n);
                // A read can end inside a message, so the tail waits in pending for the next one.
                // If a Message took 24 bytes, a full 4096-byte read would give 170 messages and
                // leave 16 bytes over.
                size_t used = 0;
                while (wk.pending.size() - used >= sizeof(Message)) {
                    Message m;
                    std::memcpy(&m, wk.pending.data() + used, sizeof m);
                    used += sizeof m;
                    if (m.index < count) results[m.index] = m.result;
                    ++done;
                }
                wk.pending.erase(wk.pending.begin(), wk.pending.begin() + static_cast<long>(used));
                bar.Set(done);
            }
        }
        bool failed = false;
        for (Worker& wk : workers) {
            int status = 0;
            while (::waitpid(wk.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
        }
        // Thrown before the totals below change, so a failed batch adds nothing to them.
        if (failed || done != count) throw std::runtime_error("a lab worker process died");
    }
    played_ += count;
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return results;
}

}  // namespace lab
