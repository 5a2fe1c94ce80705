#!/usr/bin/env bash
# The particle system's steady frame makes no heap call (600 frames, a few seconds).
set -euo pipefail
build/release/bench/inkfuse_particle_bench --check
