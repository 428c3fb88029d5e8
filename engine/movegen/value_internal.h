/* Shared by the review, valuation and choice modules. */
#ifndef MOKAN_ENGINE_VALUE_INTERNAL_H
#define MOKAN_ENGINE_VALUE_INTERNAL_H

#include "engine/board/printutils.h"
#include "engine/board/settings.h"

/* Traces of the valuation: with verbose, and under debug bits. */
#define TRACE(...)                              \
  do {                                          \
    if (verbose)                                \
      gprintf(__VA_ARGS__);                     \
  } while (0)
#define DEBUG(flag, ...)                        \
  do {                                          \
    if (debug & (flag))                         \
      gprintf(__VA_ARGS__);                     \
  } while (0)

/* The safe-stone map of a move at pos for color: the dragons and worms the
 * move saves, and every stone that counts as safe (blunder checks). */
void safe_stones_of_move(int pos, int color, char safe_stones[POS_ARRAY_SIZE]);

/* A point color may play now, or a ko capture that is only illegal for
 * the moment (the ko rule); occupied points are neither. */
bool legal_or_ko_capture(int pos, int color);

/* 1 when pos has a reason of the kind. */
bool has_reason_of_kind(int pos, int kind);

/* A neighbour dragon of dr that is color's, critical, essential and not
 * owl-defended by the move at pos. */
bool has_undefended_critical_neighbor(int pos, int dr, int color);

/* Whether the move at pos saves the own worm aa tactically but leaves its
 * critical dragon to the owl: no owl defence of it at pos as good as the
 * tactical one (territorial_value.cpp). */
bool saves_only_tactically(int pos, int aa);

#endif
