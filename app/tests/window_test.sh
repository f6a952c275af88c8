#!/usr/bin/env bash
# The native window on a virtual display with a window manager: it opens
# maximised with its title and icon, restores to 1200x800, cannot be made
# smaller than 800x600 and ends with status 0 when closed; without a display
# it ends with status 101 and one line on stderr. From its first frame the
# window shows the page's background, never black or white, until the launch
# screen is drawn. Started again with a placement stored beforehand,
# it takes that placement, and a move is stored back. Needs Xvfb, openbox,
# xdotool, wmctrl, xprop/xwininfo and node.
# Usage: window_test.sh path/to/rk-diverar path/to/rk-call
set -u

app=${1:?usage: window_test.sh path/to/rk-diverar path/to/rk-call}
rk_call=${2:?usage: window_test.sh path/to/rk-diverar path/to/rk-call}
tests=$(dirname "${BASH_SOURCE[0]}")
work=$(mktemp -d)
xvfb_pid="" wm_pid="" app_pid="" paint_pid=""
failures=0

# Everything started here is stopped here, whatever way the test ends. The
# program runs in a process group of its own so that its web processes go too.
cleanup() {
  [ -n "$app_pid" ] && { kill -- "-$app_pid" 2>/dev/null || kill "$app_pid" 2>/dev/null; }
  [ -n "$paint_pid" ] && kill "$paint_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Runs a command every 0.2 s until it succeeds or `seconds` have passed.
wait_until() {
  local seconds=$1; shift
  local tries=$((seconds * 5))
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.2
    tries=$((tries - 1))
  done
  return 1
}

# The program's own folders, so nothing of the user's is read or written.
mkdir -p "$work/home" "$work/data" "$work/config" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
app_env=(HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
         XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime")

# ---- without a display ----
env -u DISPLAY -u WAYLAND_DISPLAY "${app_env[@]}" timeout 30 "$app" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
lines=$(wc -l <"$work/nodisplay.err")
if [ "$status" -eq 101 ]; then pass "no display: exit status 101"; else fail "no display: exit status $status, expected 101"; fi
if [ "$lines" -eq 1 ] && [ -s "$work/nodisplay.err" ]; then
  pass "no display: one line on stderr ($(cat "$work/nodisplay.err"))"
else
  fail "no display: $lines lines on stderr, expected 1"; cat "$work/nodisplay.err"
fi

# ---- a virtual display of our own, on a free display number ----
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -fbdir "$work" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
if ! wait_until 10 test -s "$work/display"; then
  fail "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# Without a window manager nothing maximises a window or enforces its minimum size.
HOME="$work/home" XDG_CONFIG_HOME="$work/config" openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
if ! wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
  fail "openbox did not start"; cat "$work/openbox.log"; exit 1
fi

# Starts the program and sets `window` to its window's id.
start_app() {
  env "${app_env[@]}" setsid "$app" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  # Polled rather than `search --sync`: xdotool gives up on the X error of a
  # window that goes while it looks (the web view makes and drops some at start).
  window=""
  local deadline=$((SECONDS + 90))
  while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
    window=$(xdotool search --name '^RK Diverar$' 2>/dev/null | head -n1)
    [ -n "$window" ] || sleep 0.2
  done
  if [ -z "$window" ]; then
    fail "the window \"RK Diverar\" did not appear within 90 s"; cat "$work/app.err"; exit 1
  fi
  pass "the window \"RK Diverar\" appeared"
}

# Closes through the window manager (WM_DELETE_WINDOW), as the user does.
close_app() {
  wmctrl -i -c "$window"
  if wait_until 15 app_ended; then
    wait "$app_pid"
    status=$?
    app_pid=""
    if [ "$status" -eq 0 ]; then pass "closing the window exits with status 0"
    else fail "closing the window exits with status $status, expected 0"; cat "$work/app.err"; fi
  else
    fail "the program still runs 15 s after its window was closed"
  fi
}
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# A picture of the screen for people; not a check. Xvfb keeps its screen in a file.
screenshot() {
  rm -f "$1"
  node "$tests/xwd_to_png.mjs" "$work/Xvfb_screen0" "$1" && echo "screenshot: $1"
}

# The screen is watched from before the start: what the window's first frames
# show and when the launch screen's card is drawn.
node "$tests/window_paint.mjs" "$work/Xvfb_screen0" "$work/paint.ready" "$work/paint.json" &
paint_pid=$!
wait_until 10 test -s "$work/paint.ready" || fail "the screen watcher did not start"
start_app
wait "$paint_pid"
paint_pid=""
painted() { node -p "String(JSON.parse(require('fs').readFileSync('$work/paint.json', 'utf8'))['$1'] ?? '')"; }
first=$(painted first) black=$(painted black) white=$(painted white) launch=$(painted 'launch screen')
if [ "$first" = background ]; then pass "the first frame shows the page's background"
else fail "the first frame shows the page's background, it showed $first"; fi
if [ -z "$black$white" ]; then pass "no black or white frame before the page"
else fail "no black or white frame before the page: black at ${black:--} ms, white at ${white:--} ms"; fi
# When it is drawn is a figure, not a check (bench/window_start.mjs times it):
# a busy machine may take seconds longer.
if [ -n "$launch" ]; then pass "the launch screen is drawn ($launch ms after the start)"
else fail "the launch screen is drawn: not within 90 s"; fi

state() { xprop -id "$window" _NET_WM_STATE 2>/dev/null; }
maximised() { state | grep -q _NET_WM_STATE_MAXIMIZED_VERT && state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
not_maximised() { ! state | grep -q MAXIMIZED; }
client_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
size_is() { [ "$(client_size)" = "$1" ]; }
size_is_not() { [ "$(client_size)" != "$1" ]; }

if wait_until 10 maximised; then pass "opens maximised"; else fail "opens maximised: $(state)"; fi

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q "minimum size: 800 by 600" <<<"$hints"; then pass "asks for a minimum size of 800x600"
else fail "asks for a minimum size of 800x600: $hints"; fi

icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | head -c 200)
if grep -q "_NET_WM_ICON = 32, 32," <<<"$icon"; then pass "has the 32x32 window icon"
else fail "has the 32x32 window icon: $icon"; fi

sleep 2
screenshot /tmp/window.png

wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
if wait_until 10 not_maximised && wait_until 10 size_is 1200x800; then pass "restores to 1200x800"
else fail "restores to 1200x800: $(client_size), $(state)"; fi

xdotool windowsize "$window" 300 200
wait_until 5 size_is_not 1200x800
if size_is 800x600; then pass "sized to 300x200 it stays at the minimum 800x600"
else fail "sized to 300x200 it should stay at the minimum 800x600, is $(client_size)"; fi

close_app

# ---- a placement stored beforehand, in the same settings ----
# The outer frame, as the page stores it: the client area and the frame the window manager drew around it.
outer_frame() {
  local extents left right top bottom
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  xwininfo -id "$window" | awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" '
    /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    END {print x - l "," y - t " " w + l + r "x" h + t + b}'
}
frame_is() { [ "$(outer_frame)" = "$1" ]; }
stored_geometry() { env "${app_env[@]}" "$rk_call" get_window_geometry 2>/dev/null; }
stored_is() { [ "$(stored_geometry)" = "$1" ]; }

env "${app_env[@]}" "$rk_call" set_window_geometry \
  '{"value":"{\"x\":150,\"y\":100,\"width\":1000,\"height\":700,\"maximized\":false}"}' >/dev/null
start_app
if wait_until 60 not_maximised && wait_until 60 frame_is "150,100 1000x700"; then
  pass "the stored placement 150,100 1000x700 is applied"
else
  fail "the stored placement 150,100 1000x700 is applied: $(outer_frame), $(state)"
fi
sleep 1
screenshot /tmp/window-restored.png

xdotool windowmove "$window" 420 260
moved_away() { ! frame_is "150,100 1000x700"; }
wait_until 5 moved_away
sleep 0.5
frame=$(outer_frame)
x=${frame%%,*} rest=${frame#*,} y=${rest%% *} size=${frame#* } width=${size%x*} height=${size#*x}
expected=$(printf '"{\\"x\\":%s,\\"y\\":%s,\\"width\\":%s,\\"height\\":%s,\\"maximized\\":false}"' "$x" "$y" "$width" "$height")
if [ "$x" != 150 ] && wait_until 5 stored_is "$expected"; then pass "the move to $frame is stored"
else fail "the move to $frame is stored: $(stored_geometry), expected $expected"; fi

close_app

if [ "$failures" -eq 0 ]; then echo "window test: all checks passed"; exit 0; fi
echo "window test: $failures check(s) failed"
exit 1
