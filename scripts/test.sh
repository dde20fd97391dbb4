#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The fuzz build (scripts/fuzz.sh) compiles the program with clang and libFuzzer:
# the program and the fuzz targets are compiled with clang once more, without
# optimisation or debug information and without the tests, so that the tree
# stays buildable there.
cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DTARN_WERROR=ON -DTARN_BUILD_TESTS=OFF -DTARN_LIBFUZZER=ON
cmake --build build-clang --parallel "$(nproc)" --target tarn fuzz_workbook fuzz_sheetrewrite fuzz_positionvalues fuzz_fastpaths
# The layering (allowed arrows between the folders, no window header in the
# logic) is checked by the test "include_layering" in the suite below.
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
# The users work under German locales, where "," is the decimal point of the C
# library: a number read or written through the locale shows up in this run.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600
