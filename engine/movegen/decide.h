/* Analysis reports: each runs one of the engine's analyses on the current
 * position and prints the verdict in words on standard error.  When the
 * engine's output file name (outfilename) is set, the reading a report
 * performs is also written to that file as an SGF trace.  Nothing in play
 * calls these; they are a diagnostic interface of the engine.
 *
 * Every report leaves the board as it found it and count_variations at 0.
 */
#ifndef MOKAN_ENGINE_DECIDE_H
#define MOKAN_ENGINE_DECIDE_H

/* Tactical attack, then defence, of the string at str. */
void decide_string(int str);

/* Connection, then disconnection, of two strings of one colour. */
void decide_connection(int apos, int bpos);

/* Owl attack, then owl defence, of the dragon at pos. */
void decide_owl(int pos);

/* The dragon's records as the analysis left them. */
void decide_dragon_data(int pos);

/* The capturing race between two dragons of opposite colours, read with
 * the owl reader (decide_semeai) or tactically (decide_tactical_semeai),
 * once with each side moving first. */
void decide_semeai(int apos, int bpos);
void decide_tactical_semeai(int apos, int bpos);

/* Owl status of every dragon with few escape routes. */
void decide_position(void);

/* The eye spaces that contain pos, their values and vital points. */
void decide_eye(int pos);

/* The best atari-atari combination of color, with the moves that stop it. */
void decide_combination(int color);

/* Whether the dragon at pos is surrounded. */
void decide_surrounded(int pos);

#endif
