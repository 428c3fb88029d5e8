#!/bin/sh
# Stands in for gomatch in the fusekicheck test: whatever the position,
# Black wins both games.
echo "gomatch: A = engine"
echo "game 1: A black, B+3.5, 40 moves, scored: two passes"
echo "game 2: B black, B+12.5, 44 moves, scored: two passes"
