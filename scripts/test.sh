#!/usr/bin/env bash
# Set-up, build and every test, from a fresh machine or clone.
#
#   bash scripts/test.sh              g++, warnings as errors, in build/
#   bash scripts/test.sh --sanitize   the same suite under AddressSanitizer and
#                                     UndefinedBehaviorSanitizer (the first error ends the
#                                     test), without benchmarks, in build-sanitize/
#   bash scripts/test.sh --clang      with clang++ (installed on the way), in build-clang/
#
# The two options combine (build-clang-sanitize/). BUILD_DIR overrides the folder, JOBS the
# number of parallel compile and test jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
clang=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    --clang) clang=1 ;;
    *) echo "usage: $0 [--sanitize] [--clang]" >&2; exit 2 ;;
  esac
done

extra_packages=()
[ $clang = 1 ] && extra_packages+=(clang)
bash scripts/setup.sh "${extra_packages[@]}"

build=build
[ $clang = 1 ] && build="$build-clang"
[ $sanitize = 1 ] && build="$build-sanitize"
build=${BUILD_DIR:-$build}
jobs=${JOBS:-$(nproc)}

config=(-G Ninja -DZQ_WERROR=ON)
[ $clang = 1 ] && config+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
if [ $sanitize = 1 ]; then
  # Light optimisation and line tables only: quick to build, readable reports.
  flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
  config+=(-DCMAKE_BUILD_TYPE=Sanitize -DZQ_BUILD_BENCH=OFF
           "-DCMAKE_C_FLAGS_SANITIZE=$flags" "-DCMAKE_CXX_FLAGS_SANITIZE=$flags"
           "-DCMAKE_EXE_LINKER_FLAGS_SANITIZE=-fsanitize=address,undefined"
           "-DCMAKE_SHARED_LINKER_FLAGS_SANITIZE=-fsanitize=address,undefined")
  export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
fi

cmake -S . -B "$build" "${config[@]}"
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
