/*
 * Turns the command line into a run of the game and passes on its exit code. Options go to
 * RunInBrowser in a page and to Run elsewhere.
 */
#include <string>
#include <vector>

#include <SDL_main.h>

#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"
#ifdef __EMSCRIPTEN__
#include "app/WebApp.h"
#else
#include "lab/LabCommand.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifndef __EMSCRIPTEN__  // a page takes no command, and the lab forks worker processes
    // Checked before ParseCommandLine, which therefore never sees the lab's arguments; the word
    // itself is dropped.
    if (!args.empty() && args[0] == "lab") return lab::RunLab(std::vector<std::string>(args.begin() + 1, args.end()));
#endif
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "inkfuse: " << parsed.error << " (see --help)\n";
        return 2;
    }
#ifdef __EMSCRIPTEN__
    return app::RunInBrowser(parsed.options);
#else
    return app::Run(parsed.options);
#endif
}
