/* Small endgame moves next to safe, alive strings that the endgame
 * patterns do not see: liberties whose occupation would force the owner
 * to fill an eye, the capture point after the harmless liberties are
 * filled, and forced backfilling moves. */
#ifndef MOKAN_ENGINE_ENDGAME_H
#define MOKAN_ENGINE_ENDGAME_H

/* Registers the endgame moves of color as move reasons. */
void endgame(int color);

/* Sorts the liberties of the string at str into essential ones (touching
 * an opponent stone and another own string), inessential ones (touching
 * an opponent stone, no other own string) and false-eye ones (no
 * opponent stone, a false eye that is no territory); proper eye spaces
 * go nowhere.  Returns 0 as soon as a liberty touches an attackable
 * string or a stone of a dragon that is not alive, else 1.  The lists
 * need room for the string's liberties. */
int endgame_find_liberties(int str, int *n_essential, int essential[],
                           int *n_inessential, int inessential[],
                           int *n_false_eye, int false_eye[]);

#endif
