/*
 * Runs the binary named by INKFUSE_BIN through the shell and collects its exit code, output and
 * error text. Output comes back through a pipe, while error text goes to a temporary file that is
 * read after the process has ended and is then removed.
 */
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game binary headless with the arguments (already shell-quoted where needed).
inline ProcessResult RunInkfuse(const std::string& args) {
    static int counter = 0;
    // The process id and the counter keep the names apart between test processes and between
    // calls.
    const auto errFile = std::filesystem::temp_directory_path() /
                         ("inkfuse-err-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(INKFUSE_BIN) + "' " + args +
                            " 2>'" + errFile.string() + "'";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    // -1 stands for a popen that failed or a shell ended by a signal.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    std::filesystem::remove(errFile);
    return r;
}

}  // namespace testing_support
