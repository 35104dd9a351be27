#!/usr/bin/env bash
# Makes a seeded camera database: table `config` with the twelve INTEGER columns of a
# microphone's camera configuration, one row per microphone in microphone order (101..112,
# 201..212, ..., 801..812) holding the program's start-up values.
#
#   bash scripts/make-config-db.sh [PATH]     (default: config.db; an existing file is kept)
#   bash scripts/make-config-db.sh --force PATH   (replaces it)
set -euo pipefail

force=0
if [ "${1:-}" = "--force" ]; then
  force=1
  shift
fi
db=${1:-config.db}

if [ -e "$db" ] && [ "$force" -eq 0 ]; then
  echo "$db exists; kept (use --force to replace it)"
  exit 0
fi
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: run scripts/setup.sh" >&2; exit 1; }

tmp="$db.tmp.$$"
rm -f "$tmp"
{
  echo "BEGIN;"
  echo "CREATE TABLE config (mic_id INTEGER, cameraA_id INTEGER, cameraA_protocol INTEGER, cameraA_presetid INTEGER, cameraA_config_status INTEGER, cameraB_id INTEGER, cameraB_protocol INTEGER, cameraB_presetid INTEGER, cameraB_config_status INTEGER, VideoMatrixSW_A INTEGER, VideoMatrixSW_B INTEGER, mic_config_status INTEGER);"
  for unit in 1 2 3 4 5 6 7 8; do
    for position in $(seq 1 12); do
      echo "INSERT INTO config VALUES ($((unit * 100 + position)), 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0);"
    done
  done
  echo "COMMIT;"
} | sqlite3 "$tmp"
rm -f "$db"
mv "$tmp" "$db"
echo "made $db"
