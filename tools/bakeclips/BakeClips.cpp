// Bakes the game's sound effects into one file at build time: bakeclips OUT
#include <cstdio>

#include "content/BakedClips.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bakeclips OUT\n");
        return 2;
    }
    if (!inkfuse::sound::WriteBakedClips(argv[1])) {
        std::fprintf(stderr, "bakeclips: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
