#!/usr/bin/env bash
# The browser build and the browser test: scripts/web builds build/web, then headless chromium
# plays stage 1 through the page (tests/web). Bounded to 15 minutes; the library build of a
# fresh machine is most of it, and later runs reuse the cache.
set -euo pipefail
cd "$(dirname "$0")/../.."
deadline=$((SECONDS + 900))
left() { local s=$((deadline - SECONDS)); [ "$s" -gt 0 ] || s=1; echo "$s"; }

timeout "$(left)" ./scripts/web

# The test's one npm package, pinned by its lock file.
if ! command -v npm >/dev/null 2>&1; then
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.inkfuse-lock; then
  (cd tests/web && timeout "$(left)" npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json tests/web/node_modules/.inkfuse-lock
fi
INKFUSE_WEB_TEST_SECONDS=$(left) timeout "$(left)" node tests/web/stage1.test.js build/web
