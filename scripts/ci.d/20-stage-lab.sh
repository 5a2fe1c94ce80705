#!/usr/bin/env bash
# The stage lab's checker over the shipped stages, slow rules included: each record playable and
# laid out inside the playfield, both solutions replayed, jitter and random-search rules measured.
# Trials are scaled so 54 stages stay within about 5 minutes on 2 cores; INKFUSE_LAB_SEARCH_TRIALS
# and INKFUSE_LAB_JITTER_TRIALS ask for more.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=${INKFUSE_JOBS:-$(nproc 2>/dev/null || echo 2)}
timeout 600 build/release/inkfuse lab check assets/Stage --jobs "$jobs" \
  --jitter-trials "${INKFUSE_LAB_JITTER_TRIALS:-100}" \
  --search-trials "${INKFUSE_LAB_SEARCH_TRIALS:-1000}"
