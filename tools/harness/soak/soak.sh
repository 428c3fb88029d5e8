#!/usr/bin/env bash
# Soak of the Go engine under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   tools/harness/soak/soak.sh [--quick] [--build-dir DIR] [--out DIR] [--jobs N]
#                      [--minutes M] [--resume]
#
# Builds the engine's protocol driver, the match runner and the reference
# players in a separate sanitizer build (default: build-soak/ next to the
# normal build), then plays refereed games through the runner:
#   - 200 self-play games on 9x9 and 20 on 19x19 between mixed levels,
#   - 20 games on 9x9 against the greedy reference player (moves the
#     engine has to follow: captures, ko, suicide attempts refused),
#   - games from the hard positions in tools/harness/soak/positions: a 19x19 board
#     of single stones with one liberty each, and two strong walls facing
#     each other across an open line,
#   - games with a "level" file of -5 and of 99 in the engine's directory.
# --quick plays a few short games of each kind instead (the CI version).
# The long soak plays in rounds, each with some games of every kind, so
# that --minutes M (no game starts after M minutes) still leaves a soak of
# everything; the summary counts the games played.  --resume continues a
# soak that was stopped: the matches that finished are kept (and counted),
# the others are played again.
# Every game is refereed; a sanitizer report, an abort, an illegal move, a
# move slower than 30 minutes (the sanitizers slow the engine several times
# over, and the machine may be shared) or a program that does not end
# cleanly fails the soak.  Results, records and the programs' standard
# error go to DIR (default: BUILD/soak-results).
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
quick=0
build="$root/build-soak"
out=""
jobs=4
minutes=0
resume=0

while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --build-dir) build=$2; shift ;;
    --out) out=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --minutes) minutes=$2; shift ;;
    --resume) resume=1 ;;
    *) sed -n '2,27p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
  shift
done
# Absolute paths: the level-file games start the engine in other directories.
mkdir -p "$build"
build=$(cd "$build" && pwd)
[ -n "$out" ] || out="$build/soak-results"
mkdir -p "$out"
out=$(cd "$out" && pwd)

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
echo "soak: building the sanitizer build in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > "$build/soak-configure.log" 2>&1 ||
  { cat "$build/soak-configure.log"; exit 1; }
# The build's own host tools (pattern compilers) run sanitized too; their
# leaks are not what this soak is about.
ASAN_OPTIONS=detect_leaks=0 \
  cmake --build "$build" --target mokan-gtp gomatch refplayer -j"$jobs" > "$build/soak-build.log" 2>&1 ||
  { grep -E 'error|Error' "$build/soak-build.log" | head -30; exit 1; }

deadline=()
if [ "$minutes" != 0 ]; then
  deadline=(--deadline $(( $(date +%s) + minutes * 60 )))
fi
engine="$build/tools/harness/gtp/mokan-gtp"
gomatch="$build/tools/harness/match/gomatch"
refplayer="$build/tools/harness/opponents/refplayer"
positions="$root/tools/harness/soak/positions"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

[ $resume -eq 1 ] || rm -rf "$out"
mkdir -p "$out"
# A directory with a level file for the engine to find before each move.
for level in -5 99; do
  mkdir -p "$out/level$level"
  echo "$level" > "$out/level$level/level"
done

# One refereed match: NAME then gomatch's options.  Runs in the background
# with at most $jobs at a time.
pids=()
names=()
started=()
kept=()
match() {
  local name=$1
  shift
  # A match that ended wrote its endings line; one that was stopped did not.
  if [ $resume -eq 1 ] && grep -q '^endings:' "$out/$name/report.txt" 2>/dev/null; then
    kept+=("$name")
    names+=("$name")
    return 0
  fi
  rm -rf "${out:?}/$name"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  mkdir -p "$out/$name"
  "$gomatch" "$@" "${deadline[@]}" --strict --quiet --sgf "$out/$name" --stderr "$out/$name" \
    --move-time 1800 --command-time 120 > "$out/$name/report.txt" 2>&1 &
  pids+=($!)
  started+=("$name")
  names+=("$name")
}

selfplay() {  # NAME SIZE GAMES LEVEL_A LEVEL_B [more gomatch options]
  local name=$1 size=$2 games=$3 a=$4 b=$5
  shift 5
  match "$name" -a "$engine" --a-setup "level $a" -b "$engine" --b-setup "level $b" \
    --size "$size" --games "$games" "$@"
}

if [ $quick -eq 1 ]; then
  selfplay quick-9x9-l3-l8 9 2 3 8 --max-moves 60
  match quick-9x9-greedy -a "$engine" --a-setup "level 5" -b "$refplayer greedy" \
    --size 9 --games 2 --max-moves 60
  selfplay quick-lattice 19 1 5 10 --position "$positions/lattice.sgf" --max-moves 8
  selfplay quick-walls 19 1 10 5 --position "$positions/walls.sgf" --max-moves 8
  match quick-levelfile -a "$engine" --a-dir "$out/level-5" -b "$engine" --b-dir "$out/level99" \
    --size 9 --games 1 --max-moves 20
else
  # Round r plays games r, r + rounds, ... of every kind (the seed picks
  # them), so a deadline cuts every kind short alike.
  rounds=5
  for r in $(seq 1 $rounds); do
    # The hard positions, the level files and the greedy player first: they
    # are the games most likely to find a fault, and a deadline must not
    # leave them out.
    if [ "$r" -le 2 ]; then
      for level in 0 5 10; do
        match "9x9-l$level-greedy-r$r" -a "$engine" --a-setup "level $level" \
          -b "$refplayer greedy" --size 9 --games 4 --seed $((4 * r - 3))
      done
      match "levelfile-9x9-r$r" -a "$engine" --a-dir "$out/level-5" -b "$engine" \
        --b-dir "$out/level99" --size 9 --games 2 --seed $((2 * r - 1))
      for pair in "5 10" "10 0"; do
        set -- $pair
        selfplay "walls-l$1-l$2-r$r" 19 1 "$1" "$2" --position "$positions/walls.sgf" --seed "$r"
      done
      # A lattice game at level 10 takes up to an hour under the
      # sanitizers: one pair of levels per round, and level 10 on the
      # lattice only in the first round (the level-99 file plays it too).
      if [ "$r" -eq 1 ]; then set -- 5 10; else set -- 0 5; fi
      selfplay "lattice-l$1-l$2-r$r" 19 1 "$1" "$2" --position "$positions/lattice.sgf" \
        --seed "$r"
    fi
    # 200 games on 9x9: ten pairings of levels, twenty games each.
    for pair in "0 10" "1 9" "2 8" "3 7" "4 6" "5 5" "6 4" "7 3" "8 2" "10 0"; do
      set -- $pair
      selfplay "9x9-l$1-l$2-r$r" 9 4 "$1" "$2" --seed $((4 * r - 3))
    done
    # The level files on the lattice: the level-99 side reads as level 10,
    # whose costly moves come early; a game there otherwise runs to the move
    # limit (over a thousand moves, most of an hour), so it is cut at 200.
    if [ "$r" -eq 1 ]; then
      match "levelfile-lattice-r$r" -a "$engine" --a-dir "$out/level-5" -b "$engine" \
        --b-dir "$out/level99" --position "$positions/lattice.sgf" --games 1 --seed "$r" \
        --max-moves 200
    fi
    # 20 games on 19x19.  A game with level 10 takes 25-35 minutes under
    # the sanitizers on a shared machine: level 10 plays in the first two
    # rounds only.
    if [ "$r" -le 2 ]; then pairs=("0 5" "5 10" "10 10" "3 8"); else pairs=("0 5" "3 8" "1 7" "6 2"); fi
    for pair in "${pairs[@]}"; do
      set -- $pair
      selfplay "19x19-l$1-l$2-r$r" 19 1 "$1" "$2" --seed "$r"
    done
  done
fi

failed=()
for k in "${!pids[@]}"; do
  wait "${pids[$k]}" || failed+=("${started[$k]}")
done
# A kept match failed when its report counts a game lost by a fault or a
# program that did not end cleanly (what --strict turns into its status).
for name in "${kept[@]}"; do
  if grep -E '^(games lost by a fault|unclean exits) ' "$out/$name/report.txt" |
      grep -q -E ' [1-9][0-9]*( |$)'; then
    failed+=("$name")
  fi
done

# Anything a sanitizer said, even from a program that ended with status 0.
reports=$(grep -l -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' \
  "$out"/*/a.log "$out"/*/b.log 2>/dev/null || true)

games=0
for name in "${names[@]}"; do
  n=$(find "$out/$name" -name "game-*.sgf" | wc -l)
  games=$((games + n))
  printf '%-24s %4d games  %s\n' "$name" "$n" "$(grep '^endings:' "$out/$name/report.txt" || true)"
done
echo "soak: $games games in $out"
if [ ${#deadline[@]} -ne 0 ] && grep -q '^deadline reached' "$out"/*/report.txt; then
  echo "soak: the deadline ($minutes minutes) cut the soak short"
fi
if [ ${#failed[@]} -ne 0 ] || [ -n "$reports" ]; then
  for name in "${failed[@]}"; do
    echo "soak: FAILED $name (see $out/$name/report.txt)" >&2
    grep -E '^game [0-9]+:.*(illegal move|time-out|crash|protocol error|ended badly)' \
      "$out/$name/report.txt" | head -5 >&2 || true
  done
  for f in $reports; do
    echo "soak: sanitizer report in $f" >&2
    grep -m 3 -E 'ERROR: |runtime error:|SUMMARY: ' "$f" >&2 || true
  done
  exit 1
fi
echo "soak: no sanitizer reports, no faults"
