#!/bin/sh
# Plays engine NEW (as A) against BASE (as B) in a fixed set of seats, so
# that a second run with another A, or a control with BASE as A, meets the
# same starts, seeds and colours; bench/match/seat_compare.py then reads
# the two runs game by game.
#   same_seats.sh GOMATCH NEW BASE OUT-DIR [SEED...]
# 9x9 at level 10 from the ten starts of openings9 (20 games, one after
# another), and for every SEED two 19x19 games at level 5 (side by side,
# niced).  With no SEED given: 5011 5013 5015 5017.  SEED may be written
# l10:SEED for two 19x19 games at level 10 instead.  Moves get 1200 s:
# a busy machine must not decide a game by the clock.
set -e
[ $# -ge 4 ] || { echo "usage: same_seats.sh GOMATCH NEW BASE OUT-DIR [SEED...]" >&2; exit 2; }
gomatch=$1; new=$2; base=$3; out=$4; shift 4
[ $# -gt 0 ] || set -- 5011 5013 5015 5017
here=$(dirname "$0")
mkdir -p "$out"
( sh "$here/openings_match.sh" "$gomatch" "$new" "level 10" "$base" "level 10" \
    "$here/openings9" "$out/9x9" > "$out/9x9.txt" 2>&1 ) &
for s in "$@"; do
  case $s in
    l10:*) level=10; seed=${s#l10:}; name=l10-$seed ;;
    *) level=5; seed=$s; name=l5-$seed ;;
  esac
  nice "$gomatch" -a "$new" --a-setup "level $level" -b "$base" --b-setup "level $level" \
    --size 19 --move-time 1200 --games 2 --seed "$seed" --sgf "$out/$name" > "$out/$name.txt" 2>&1 &
done
wait
