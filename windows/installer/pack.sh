#!/usr/bin/env bash
# Makes the Windows installer and the zip of the program folder on Debian: installs what is missing,
# cross-builds the program with MinGW-w64 into build-windows/ (or $WINDOWS_BUILD_DIR), packs both there and
# names them.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/common.sh"

install_missing cmake ninja-build g++-mingw-w64-x86-64-posix nsis
export BUILD_DIR=${WINDOWS_BUILD_DIR:-$ROOT/build-windows} BUILD_TARGETS=windows-packages
build_project -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake"
ls -1 "$BUILD_DIR"/orvandel-timer-*-setup.exe "$BUILD_DIR"/orvandel-timer-*-win64.zip
