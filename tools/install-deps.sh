#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing. Needs root (or sudo) when anything is missing.
set -euo pipefail
# clang and libclang-rt-dev come from the same source package, so the
# sanitizer and libFuzzer runtimes always match the release's default clang
# (14 on Debian 12, 19 on Debian 13, 18 on Ubuntu 24.04).
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev libzip-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev xvfb xfonts-base xdotool xauth x11-apps python3)
if [ "${1:-}" = "--run-only" ]; then
  packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev libzip-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
