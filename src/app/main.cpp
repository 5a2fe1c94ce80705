#include <string>
#include <vector>

#include <SDL_main.h>

#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "lab/LabCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "lab") return lab::RunLab(std::vector<std::string>(args.begin() + 1, args.end()));
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "inkfuse: " << parsed.error << " (see --help)\n";
        return 2;
    }
    return app::Run(parsed.options);
}
