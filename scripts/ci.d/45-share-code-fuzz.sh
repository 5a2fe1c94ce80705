#!/usr/bin/env bash
# Fuzzes the share-code decoder for a bounded time (INKFUSE_FUZZ_SECONDS, 30 by default), seeded
# with the shipped records. Builds its own small binary with clang's libFuzzer and sanitizers.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${INKFUSE_FUZZ_SECONDS:-30}
out=build/fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -DGLM_FORCE_SILENT_WARNINGS -DINKFUSE_ASSET_DIR="\"$PWD/assets\"" -Isrc \
  tools/fuzz/share_code_fuzz.cpp src/stage/ShareCode.cpp src/stage/Stage.cpp src/stage/StageCheck.cpp \
  src/stage/StageCatalog.cpp src/engine/JsonText.cpp src/engine/Resources.cpp \
  -lz -o "$out/share_code_fuzz"
for f in assets/Stage/*.json tests/data/Stage/*.json; do
  [ -e "$f" ] || continue
  { printf '\001'; tr -d ' \n' < "$f"; } > "$out/corpus/$(basename "$f" .json)"
done
"$out/share_code_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 "$out/corpus" 2>&1 | tail -n 12
