#!/bin/sh
# play_starts.sh GOMATCH ENGINE STARTS_DIR OUT_DIR [LEVEL]
# Plays every start of STARTS_DIR (written by `territory_evidence answers
# --starts`) to a scored end, the engine against itself at LEVEL (5 by
# default), all games at once under nice; the records go to OUT_DIR, where
# territory_bench reads them.  The starts hold players' moves: keep them and
# the records out of the repository.
gm=$1; engine=$2; starts=$3; out=$4; level=${5:-5}
if [ -z "$out" ] || [ ! -d "$starts" ]; then
  echo "usage: play_starts.sh GOMATCH ENGINE STARTS_DIR OUT_DIR [LEVEL]" >&2
  exit 2
fi
mkdir -p "$out/log"
for pos in "$starts"/*.sgf; do
  name=$(basename "$pos" .sgf)
  nice -n 10 "$gm" -a "$engine" --a-setup "level $level" -b "$engine" --b-setup "level $level" \
    --size 19 --komi 6.5 --games 1 --seed 1 --position "$pos" --move-time 600 \
    --command-time 120 --sgf "$out/$name" > "$out/log/$name.txt" 2>&1 &
done
wait
