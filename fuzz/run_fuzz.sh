#!/bin/sh
# Runs one libFuzzer target with a fresh temporary folder as its first corpus
# folder, the one libFuzzer writes the inputs it finds into, so the committed
# seed folders given after it are only read. The folder goes when the run ends.
# Usage: run_fuzz.sh <target> [libFuzzer options] [seed folders]
set -u
target=$1
shift
found=$(mktemp -d "${TMPDIR:-/tmp}/rk-fuzz-found.XXXXXX") || exit 1
trap 'rm -rf "$found"' EXIT
trap 'exit 130' INT TERM
"$target" "$found" "$@"
