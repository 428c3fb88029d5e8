#!/usr/bin/env bash
# Real X key events, typed with xdotool into a window under Xvfb, must reach
# the probe as the console's button numbers.  Skips (77) without Xvfb/xdotool.
set -u
probe="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
work=$(mktemp -d)
probe_pid="" xvfb_pid=""
trap 'kill $probe_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
# Xvfb picks a free display itself and writes its number to fd 3, so test
# runs that start X at the same time never race for one display.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
display=":$(head -n1 "$work/display")"
# A loaded machine can take seconds before the server accepts clients.
ready=""
for _ in $(seq 300); do DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && { ready=1; break; }; sleep 0.1; done
[ -n "$ready" ] || { echo "Xvfb on $display accepts no clients"; exit 1; }
unset SDL_VIDEODRIVER DESK_SCRIPT
# A heavily loaded server can refuse a client now and then: start the probe
# again when it could not open the display.
for _ in 1 2 3; do
  DISPLAY="$display" SDL_VIDEODRIVER=x11 "$probe" > "$work/out.txt" 2>&1 &
  probe_pid=$!
  for _ in $(seq 100); do grep -q -e ready -e "open X11 display" "$work/out.txt" 2>/dev/null && break; sleep 0.1; done
  grep -q "open X11 display" "$work/out.txt" || break
  wait $probe_pid 2>/dev/null; sleep 1
done
win=""
for _ in $(seq 100); do
  win=$(DISPLAY="$display" xdotool search --name "desk probe" 2>/dev/null | head -n1)
  [ -n "$win" ] && break; sleep 0.1
done
[ -n "$win" ] || { echo "probe window not found"; cat "$work/out.txt"; exit 1; }
DISPLAY="$display" xdotool windowfocus --sync "$win" 2>/dev/null || DISPLAY="$display" xdotool windowfocus "$win"
sleep 0.3
for k in Right a KP_7 Escape; do
  DISPLAY="$display" xdotool key --window "$win" --delay 150 "$k"
  sleep 0.3
done
# Under load the probe may take a while to see the last key.
for _ in $(seq 100); do grep -qx "down 8" "$work/out.txt" && break; sleep 0.1; done
out=$(cat "$work/out.txt")
echo "$out"
for want in "down 6" "down 12" "down 1" "down 8"; do
  grep -qx "$want" <<<"$out" || { echo "missing: $want"; exit 1; }
done
echo "xvfb smoke: ok"
