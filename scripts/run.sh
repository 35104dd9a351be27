#!/usr/bin/env bash
# Set-up, build, then ZQ4760 (or, given "velmora", the service panel) against the simulated
# device on loopback.
set -euo pipefail
program=${1:-zq4760}
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)"

port=${ZQ4760_CONFERENCE_PORT:-18899}
service_port=${VELMORA_SERVICE_PORT:-18888}
"$build/sim/zq-devsim" --bind 127.0.0.1 --conference-port "$port" --service-port "$service_port" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
sleep 0.5

if [ "$program" = velmora ]; then
  # Velmora plays its reminder tone from its working folder, where the build made it.
  (cd "$build/velmora" && VELMORA_SERVICE_ADDR=127.0.0.1 VELMORA_SERVICE_PORT="$service_port" ./velmora)
elif [ -x "$build/app/zq4760" ]; then
  ZQ4760_CONFERENCE_ADDR=127.0.0.1 ZQ4760_CONFERENCE_PORT="$port" "$build/app/zq4760"
else
  echo "The control program is not built yet; the simulated device runs on 127.0.0.1:$port (Ctrl+C ends it)."
  wait $sim
fi
