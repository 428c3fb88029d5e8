#!/usr/bin/env bash
# End-to-end runs of nonogram and pathpuzzle under SDL's dummy drivers, with
# scripted input.
#   e2e.sh CASE BUILD_RUN_ROOT QZCOMPILE FIXTURE_SOURCE [RUNS]
set -u
case_name=$1
run_root=$2
qzcompile=$3
fixture=$4
runs=${5:-1}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export DESK_LAUNCHER=$tmp/no-launcher

nonogram=$run_root/nonogram/nonogram
pathpuzzle=$run_root/pathpuzzle/pathpuzzle

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- output" >&2
  cat "$tmp/out" >&2
  echo "--- errors" >&2
  cat "$tmp/err" >&2
  exit 1
}

# run DIR PROGRAM SCRIPT-TEXT: runs PROGRAM in DIR; sets $status.
run() {
  local dir=$1 program=$2
  printf '%s\n' "$3" > "$tmp/script"
  (cd "$dir" && DESK_SCRIPT="$tmp/script" timeout 60 "$program" > "$tmp/out" 2> "$tmp/err")
  status=$?
}

expect_status() {
  [ "$status" -eq "$1" ] || fail "status $status, expected $1"
}

expect_line() {
  grep -qxF -- "$1" "$tmp/out" || fail "no line \"$1\""
}

count_lines() {
  grep -cxF -- "$1" "$tmp/out"
}

fixture_dir() {
  mkdir -p "$tmp/set"
  "$qzcompile" "$fixture" "$tmp/set/test.qz" || fail "fixture does not compile"
  echo "$tmp/set"
}

# Closes the nonogram's menu path: Start opens it, up wraps from item 0 to
# item 3 (Quit Game), B takes it.
menu_quit='wait 300
button 8
wait 300
button 0
wait 300
button 13'

for ((i = 1; i <= runs; i++)); do
  case $case_name in
    nonogram_advance)
      dir=$(fixture_dir)
      run "$dir" "$nonogram" "wait 500
button 13
wait 2500
button 12
wait 500
button 9
wait 2500
button 12
wait 500
button 13
wait 2500
button 12
$menu_quit"
      expect_status 0
      expect_line "[E2E set],3 games"
      expect_line "currStage[2] stageMax[3]"
      expect_line "currStage[3] stageMax[3]"
      expect_line "currStage[4] stageMax[3]"
      [ "$(count_lines "[E2E set],3 games")" -eq 2 ] || fail "file not read again after the last stage"
      ;;
    nonogram_select)
      run "$run_root/nonogram" "$nonogram" "wait 500
screenshot $tmp/before.bmp
button 9
wait 2500
button 12
wait 500
$menu_quit"
      expect_status 0
      grep -q '^currStage\[2\] stageMax\[' "$tmp/out" || fail "Select did not solve stage 1"
      [ -s "$tmp/before.bmp" ] || fail "no screenshot"
      ;;
    nonogram_exit_menu)
      run "$run_root/nonogram" "$nonogram" "$menu_quit"
      expect_status 0
      ;;
    nonogram_exit_close)
      run "$run_root/nonogram" "$nonogram" "wait $((100 + i * 17 % 300))
quit"
      expect_status 0
      ;;
    nonogram_exit_during_fade)
      # The window closes while a solved picture fades in.
      run "$run_root/nonogram" "$nonogram" "wait 300
button 9
wait $((200 + i * 37 % 900))
quit"
      expect_status 0
      ;;
    nonogram_launcher)
      # The launcher starts at the end, also after a missing puzzle file.
      printf '#!/bin/sh\necho started > "%s"\n' "$tmp/launched" > "$tmp/launcher"
      chmod +x "$tmp/launcher"
      rm -rf "$tmp/empty" "$tmp/launched"
      mkdir -p "$tmp/empty"
      DESK_LAUNCHER=$tmp/launcher run "$tmp/empty" "$nonogram" ""
      [ -s "$tmp/launched" ] || fail "launcher not started after a missing file"
      expect_line "Open Error"
      rm -f "$tmp/launched"
      run "$tmp/empty" "$nonogram" ""
      expect_status 1
      printf 'GP2X Karmix date and more' > "$tmp/empty/test.qz"
      run "$tmp/empty" "$nonogram" ""
      expect_status 1
      grep -qF "Not Karmix data!" "$tmp/out" || fail "foreign file not reported"
      DESK_LAUNCHER=$tmp/launcher run "$run_root/nonogram" "$nonogram" "$menu_quit"
      [ -s "$tmp/launched" ] || fail "launcher not started after Quit Game"
      ;;
    pathpuzzle_solve)
      # Stage 1: start on (2, 0), then right, down, left, down, right, up,
      # left, up, left, down.
      run "$run_root/pathpuzzle" "$pathpuzzle" "wait 400
tap 160 45
wait 200
button 6
wait 150
button 4
wait 150
button 2
wait 150
button 4
wait 150
button 6
wait 150
button 0
wait 150
button 2
wait 150
button 0
wait 150
button 2
wait 150
button 4
wait 1800
screenshot $tmp/stage2.bmp
button 8"
      expect_status 0
      expect_line "Clear!!"
      [ "$(count_lines "Start Game!")" -eq 2 ] || fail "stage 2 did not start"
      [ "$(count_lines "Game Over.")" -eq 0 ] || fail "the solution was refused"
      [ -s "$tmp/stage2.bmp" ] || fail "no screenshot"
      ;;
    pathpuzzle_gameover)
      # Start on (0, 1): right, up, left leaves the head stuck on (2, 0).
      run "$run_root/pathpuzzle" "$pathpuzzle" "wait 400
tap 86 82
wait 200
button 6
wait 150
button 0
wait 150
button 2
wait 1800
button 8"
      expect_status 0
      expect_line "Game Over."
      [ "$(count_lines "Start Game!")" -eq 2 ] || fail "the stage did not start again"
      [ "$(count_lines "Clear!!")" -eq 0 ] || fail "cleared by mistake"
      ;;
    pathpuzzle_reset)
      # Tapping a blocked cell walks nowhere; the reset area restarts.
      run "$run_root/pathpuzzle" "$pathpuzzle" "wait 400
tap 86 45
wait 200
tap 86 82
wait 200
tap 291 32
wait 300
button 9
wait 300
tap 290 112"
      expect_status 0
      [ "$(count_lines "Start Game!")" -eq 3 ] || fail "reset and Select should restart the stage"
      ;;
    pathpuzzle_exit_start)
      run "$run_root/pathpuzzle" "$pathpuzzle" "wait $((100 + i * 17 % 300))
button 8"
      expect_status 0
      ;;
    pathpuzzle_exit_close)
      run "$run_root/pathpuzzle" "$pathpuzzle" "wait $((100 + i * 17 % 300))
quit"
      expect_status 0
      ;;
    pathpuzzle_exit_tap)
      run "$run_root/pathpuzzle" "$pathpuzzle" "wait $((100 + i * 17 % 300))
tap 290 112"
      expect_status 0
      ;;
    *)
      echo "unknown case $case_name" >&2
      exit 2
      ;;
  esac
done
echo "$case_name: $runs run(s) passed"
