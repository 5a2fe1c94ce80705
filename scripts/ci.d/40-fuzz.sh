#!/usr/bin/env bash
# The libFuzzer targets (records, progress, preferences, replays, settings), 30 s each, two at a
# time: about 2 minutes on two cores, plus the clang build. Longer: tools/fuzz/fuzz SECONDS, or
# INKFUSE_FUZZ_RUNS=1000000 tools/fuzz/fuzz.
set -euo pipefail
cd "$(dirname "$0")/../.."
INKFUSE_FUZZ_PARALLEL=${INKFUSE_FUZZ_PARALLEL:-2} tools/fuzz/fuzz "${INKFUSE_FUZZ_SECONDS:-30}"
