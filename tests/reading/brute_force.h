// An independent check of tactical claims: an exhaustive alternating search
// over the board core alone (trymove, tryko, popgo), without any of the
// reader's move generators or caches, that proves a capture.
#ifndef TESTS_READING_BRUTE_FORCE_H
#define TESTS_READING_BRUTE_FORCE_H

// True when the string at `target` is captured within `plies` moves
// whatever its owner does, with `to_move` to play first.  The owner may
// play any empty point or pass and may retake a ko at once (as if it had
// every ko threat), also a ko in which the target itself was taken, so a
// proof holds without conditions; the capturing side plays points within
// `radius` steps (city-block distance) of the target's stones, or passes.
// A target that reaches five liberties counts as saved, which only makes
// a proof harder.
bool proves_capture(int target, int to_move, int plies, int radius);

#endif
