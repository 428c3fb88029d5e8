/* Stand-ins for engine functions whose modules have not landed yet.  Each
 * one answers as if its module found nothing.  Whoever lands the real
 * function deletes its stand-in from placeholders.cpp and the declaration
 * here (the real module's header then provides it). */
#ifndef MOKAN_ENGINE_PLACEHOLDERS_H
#define MOKAN_ENGINE_PLACEHOLDERS_H

/* Tactical reading: the result with which the string can be captured;
 * stand-in answers 0 (cannot be captured). */
int attack(int str, int *move);

/* Move safety: whether a stone of color at pos would touch an own stone
 * that is not dead and cannot be cut from it; stand-in answers 0. */
int adjacent_to_nondead_stone(int pos, int color);

/* Move generation's search area; stand-in answers 1 (everywhere). */
int within_search_area(int pos);

#endif
