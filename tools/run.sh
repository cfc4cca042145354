#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --run-only
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF -DQUORVEL_SANITIZE=OFF >/dev/null
cmake --build build -j"$(nproc)" --target quorvel quorvel_data
exec build/bin/quorvel "$@"
