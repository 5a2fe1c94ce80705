#!/usr/bin/env bash
# The monkey under the sanitizer build: home and every stage, 2 seeds of 20 s each (a bounded
# sweep of about 2 minutes on two cores). The full sweep is 5 seeds:
# build/asan/tools/monkey/monkey --seeds 5 --seconds 30.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
timeout 240 build/asan/tools/monkey/monkey --seeds "${INKFUSE_MONKEY_SEEDS:-2}" --seconds "${INKFUSE_MONKEY_SECONDS:-20}"
