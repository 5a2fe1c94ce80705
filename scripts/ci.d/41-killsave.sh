#!/usr/bin/env bash
# 500 SIGKILL trials of a real game process saving a clear (about a minute on two cores).
# Longer: build/release/tools/killsave/killsave --trials 10000 --jobs 6.
set -euo pipefail
cd "$(dirname "$0")/../.."
build/release/tools/killsave/killsave --trials "${INKFUSE_KILLSAVE_TRIALS:-500}" --jobs 2
