#!/usr/bin/env bash
# rk-call from the command line: the listing of the commands without
# arguments, arguments read from standard input for "-", and the exit status
# of each kind of answer. Usage: rk_call_test.sh path/to/rk-call
set -u

call=${1:?usage: rk_call_test.sh path/to/rk-call}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's own folders, so nothing of the user's is read or written.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
failures=0

pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Runs rk-call with standard input from $stdin_file (empty unless set);
# leaves the exit status, stdout and stderr in $status, $out and $err.
stdin_file=/dev/null
run() {
  "$call" "$@" <"$stdin_file" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# expect <what> <status> <stdout or -> <how stderr begins; empty: nothing on it>
expect() {
  local what=$1 want_status=$2 want_out=$3 want_err=$4
  if [ "$status" -ne "$want_status" ]; then fail "$what: exit status $status, expected $want_status ($err)"; return; fi
  if [ "$want_out" != "-" ] && [ "$out" != "$want_out" ]; then fail "$what: stdout '$out', expected '$want_out'"; return; fi
  if { [ -z "$want_err" ] && [ -n "$err" ]; } || [ "${err#"$want_err"}" = "$err" ] && [ -n "$want_err" ]; then
    fail "$what: stderr '$err', expected '${want_err:-nothing}'"; return
  fi
  pass "$what"
}

# ---- the listing ----
run
expect "without arguments: exit status 0" 0 - ""
if [ "$out" = "$(LC_ALL=C sort <<<"$out")" ]; then pass "the listing is sorted by name"
else fail "the listing is sorted by name"; fi
if [ "$(cut -d' ' -f1 <<<"$out" | uniq -d)" = "" ] && [ "$(wc -l <<<"$out")" -gt 20 ]; then
  pass "the listing has one line a command ($(wc -l <<<"$out") commands)"
else fail "the listing has one line a command"; fi
for line in "get_registry name installPath modPath?" "invalidate_caches" "is_workshop_path path" \
            "set_recent_project_pinned installPath projectPath? pinned"; do
  if grep -qxF "$line" <<<"$out"; then pass "lists '$line'"; else fail "lists '$line'"; fi
done

# ---- arguments ----
workshop='{"path":"/steam/steamapps/workshop/content/417093/1"}'
run is_workshop_path "$workshop"
expect "arguments on the command line" 0 "true" ""

printf '%s' "$workshop" >"$work/args.json"
stdin_file="$work/args.json" run is_workshop_path -
expect "arguments from standard input" 0 "true" ""

# One argument longer than the system takes on a command line (128 KiB).
printf '{"path":"/%0200000d/steamapps/workshop/content/417093/1"}' 0 >"$work/long.json"
stdin_file="$work/long.json" run is_workshop_path -
expect "arguments from standard input beyond the command-line limit" 0 "true" ""

# ---- exit statuses ----
run is_workshop_path '{"path":'
expect "malformed JSON on the command line: exit status 1" 1 "" "rk-call: the arguments are not JSON"
printf '{"path":' >"$work/bad.json"
stdin_file="$work/bad.json" run is_workshop_path -
expect "malformed JSON from standard input: exit status 1" 1 "" "rk-call: the arguments are not JSON"
run is_workshop_path -
expect "nothing on standard input: exit status 1" 1 "" "rk-call: the arguments are not JSON"
run is_workshop_path '{}'
expect "a command's error: exit status 1" 1 "" "invalid args \`path\` for command \`is_workshop_path\`"
run no_such_command
expect "an unknown command: exit status 1" 1 "" "Command no_such_command not found"
run is_workshop_path '{}' extra
expect "too many arguments: usage, exit status 2" 2 "" "usage: rk-call"

# ---- the registry's missing-localisation readers ----
testdata=$(cd "$(dirname "$0")/../../testdata" && pwd)
run missing_loc_report "{\"installPath\":\"$testdata/install\",\"modPath\":\"$testdata/mods/main_mod\"}"
expect "missing_loc_report on the test tree: exit status 0" 0 - ""
for key in rk_mod.1.t rk_mod.1.d; do
  if grep -qF "{\"key\":\"$key\",\"kind\":\"event\",\"entity\":\"rk_mod.1\"" <<<"$out"; then
    pass "missing_loc_report lists $key"
  else fail "missing_loc_report lists $key: $out"; fi
done

# ---- the trade-goods mode's spawn prediction ----
# The map is handed the prediction by the application: a province without a
# good gets the chances of the goods (no province map, so no neighbours).
game="$work/game"
mkdir -p "$game/map" "$game/history/provinces" "$game/common/tradegoods" "$game/localisation"
printf 'province;red;green;blue;x;x\n1;1;1;1;P1;x\n' >"$game/map/definition.csv"
printf 'trade_goods = unknown\n' >"$game/history/provinces/1 - P.txt"
printf 'grain = { chance = { factor = 3 } }\nwine = { chance = { factor = 1 } }\n' >"$game/common/tradegoods/00_goods.txt"
printf 'l_english:\n grain: "Grain"\n wine: "Wine"\n' >"$game/localisation/goods_l_english.yml"
"$call" get_mode_data "{\"installPath\":\"$game\",\"mode\":\"trade_goods\"}" >"$work/mode" 2>"$work/err"
if grep -aqF '{"key":"unknown#0","label":"Unknown — likely Grain 75%, Wine 25%"' "$work/mode"; then
  pass "the trade-goods mode labels an unknown province by its likely goods"
else fail "the trade-goods mode labels an unknown province by its likely goods ($(cat "$work/err"))"; fi

if [ "$failures" -eq 0 ]; then echo "rk-call test: all checks passed"; exit 0; fi
echo "rk-call test: $failures check(s) failed"
exit 1
