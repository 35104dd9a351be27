#!/usr/bin/env bash
# Set-up, build, then ZQ4760 (or, given "velmora", the service panel) against the simulated
# device (zq-devsim --demo) on loopback. The device listens on high ports of 127.0.0.1
# (override with the variables below); ZQ4760 runs in <build>/run, finds the device there and
# keeps its files there. The simulated device stops when the program ends.
set -euo pipefail
program=${1:-zq4760}
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build" -j "${JOBS:-$(nproc)}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); $program is built in"
  echo "$build but needs a display to show its window."
  exit 0
fi

# A build made with --sanitize (BUILD_DIR=build-sanitize) reports leaks at exit; the system
# libraries' own are suppressed as in the tests.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}

conference_port=${ZQ4760_CONFERENCE_PORT:-18899}
discovery_port=${ZQ4760_DISCOVERY_PORT:-18866}
camera_port=${ZQ4760_CAMERA_PORT:-15000}
service_port=${VELMORA_SERVICE_PORT:-18888}
work="$(cd "$build" && pwd)/run"
mkdir -p "$work"

"$build/sim/zq-devsim" --demo --bind 127.0.0.1 --conference-port "$conference_port" \
  --discovery-port "$discovery_port" --camera-port "$camera_port" \
  --service-port "$service_port" >"$work/zq-devsim.log" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT

# Ready once it has said where discovery listens (its last port to open).
for _ in $(seq 50); do
  grep -q 'discovery on' "$work/zq-devsim.log" 2>/dev/null && break
  if ! kill -0 "$sim" 2>/dev/null; then
    echo "run.sh: the simulated device did not start:" >&2
    cat "$work/zq-devsim.log" >&2
    exit 1
  fi
  sleep 0.1
done
echo "run.sh: simulated device on 127.0.0.1 (conference $conference_port, discovery" \
  "$discovery_port, service $service_port); its requests go to $work/zq-devsim.log"

if [ "$program" = velmora ]; then
  # Velmora plays its reminder tone from its working folder, where the build made it.
  (cd "$build/velmora" && VELMORA_SERVICE_ADDR=127.0.0.1 VELMORA_SERVICE_PORT="$service_port" ./velmora)
else
  zq4760="$(cd "$build" && pwd)/app/zq4760"
  bash scripts/make-config-db.sh "$work/config.db" >/dev/null  # the camera database, kept once made
  (cd "$work" &&
    ZQ4760_DISCOVERY_ADDR=127.0.0.1 ZQ4760_DISCOVERY_PORT="$discovery_port" \
      ZQ4760_CONFERENCE_PORT="$conference_port" ZQ4760_CAMERA_PORT="$camera_port" "$zq4760")
fi
