#!/usr/bin/env bash
# Set-up, build, then ZQ4760 against the simulated device on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)"

port=${ZQ4760_CONFERENCE_PORT:-18899}
"$build/sim/zq-devsim" --bind 127.0.0.1 --conference-port "$port" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
sleep 0.5

if [ -x "$build/app/zq4760" ]; then
  bash scripts/make-config-db.sh config.db  # the camera database, beside the program
  ZQ4760_CONFERENCE_ADDR=127.0.0.1 ZQ4760_CONFERENCE_PORT="$port" "$build/app/zq4760"
else
  echo "The control program is not built yet; the simulated device runs on 127.0.0.1:$port (Ctrl+C ends it)."
  wait $sim
fi
