#!/usr/bin/env bash
# goplay under Xvfb with real key events from xdotool: open, leave the menu
# (x), play a move (Return), move the cursor away (Right), check the stone
# on the window, close the window.
# Skips (77) without Xvfb or xdotool.
set -u
goplay="$1"
run_dir="$2"
xclose="$3"
xluma="$4"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
work=$(mktemp -d)
app_pid=""
trap '[ -n "$app_pid" ] && kill $app_pid 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/run"
[ -e "$run_dir/images" ] && ln -s "$run_dir/images" "$work/run/images"
[ -e "$run_dir/help.txt" ] && ln -s "$run_dir/help.txt" "$work/run/help.txt"
echo "go_game_mode=1" > "$work/run/hndmokan.cfg"
unset SDL_VIDEODRIVER DESK_SCRIPT

# Starts Xvfb (it picks a free display and writes its number to fd 3) and
# goplay on it; sets display and win.  Other test runs may be starting X
# servers at the same moment, so a failed start is tried again.
start() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  display=":$(head -n1 "$work/display")"
  for _ in $(seq 300); do DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  (cd "$work/run" && DISPLAY="$display" SDL_VIDEODRIVER=x11 DESK_LAUNCHER=/nonexistent exec "$goplay") \
    > "$work/out.txt" 2>&1 &
  app_pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(DISPLAY="$display" xdotool search --name "Mokan-2X" 2>/dev/null | head -n1)
    [ -n "$win" ] && return 0
    kill -0 $app_pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
xvfb_pid=""
for attempt in 1 2 3; do
  start && break
  echo "start $attempt failed:"; cat "$work/out.txt" 2>/dev/null
  kill $app_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null
  app_pid=""; win=""
done
[ -n "$win" ] || { echo "goplay window not found"; exit 1; }
DISPLAY="$display" xdotool windowfocus --sync "$win" 2>/dev/null || DISPLAY="$display" xdotool windowfocus "$win"
sleep 0.5
for k in x Return Right; do
  DISPLAY="$display" xdotool key --window "$win" --delay 150 "$k"
  sleep 0.5
done

# The black stone at the bottom-left point of the 9x9 board.
luma=$(DISPLAY="$display" "$xluma" "$win" 28 220) || { echo "no window picture"; exit 1; }
echo "stone luma: $luma"
[ "$luma" -lt 90 ] || { echo "no black stone after the move"; exit 1; }

DISPLAY="$display" "$xclose" "$win"
for _ in $(seq 50); do kill -0 $app_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $app_pid 2>/dev/null; then echo "goplay still running after the window was closed"; exit 1; fi
wait $app_pid
status=$?
echo "goplay ended with status $status"
[ "$status" -eq 0 ] || { cat "$work/out.txt"; exit 1; }
cat "$work/out.txt"
app_pid=""
echo "goplay xvfb smoke: ok"
