#!/bin/sh
# Plays two engines from each start position of a directory, two games a
# position (colours swapped), and totals the wins.  The engine chooses the
# same move in the same position, so a match from the empty board replays a
# few openings again and again; from ten different starts its games differ.
#   openings_match.sh GOMATCH A "A-SETUP" B "B-SETUP" OPENINGS-DIR OUT-DIR [SEED]
set -e
gomatch=$1; a=$2; asetup=$3; b=$4; bsetup=$5; dir=$6; out=$7; seed=${8:-1}
mkdir -p "$out"
awins=0; bwins=0
for pos in "$dir"/*.sgf; do
  name=$(basename "$pos" .sgf)
  "$gomatch" -a "$a" --a-setup "$asetup" -b "$b" --b-setup "$bsetup" --size 9 \
    --games 2 --seed "$seed" --position "$pos" --sgf "$out/$name" > "$out/$name.txt" 2>&1
  w=$(awk '/^wins /{print $2, $3}' "$out/$name.txt")
  set -- $w
  awins=$((awins + $1)); bwins=$((bwins + $2))
  grep '^game [0-9]' "$out/$name.txt" | sed "s/^/$name /"
done
echo "A wins $awins, B wins $bwins"
