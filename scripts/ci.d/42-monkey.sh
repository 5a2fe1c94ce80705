#!/usr/bin/env bash
# The monkey under the sanitizer build: home and every stage, 5 seeds of 30 s each (a bounded
# sweep of under a minute on two cores). Longer: more seeds or seconds, e.g.
# build/asan/tools/monkey/monkey --seeds 50 --seconds 60.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
timeout 240 build/asan/tools/monkey/monkey --seeds "${INKFUSE_MONKEY_SEEDS:-5}" --seconds "${INKFUSE_MONKEY_SECONDS:-30}"
