/* A consistency check of the owl reader on one eye shape, a development
 * tool nothing in play calls (the test driver's test_eyeshape command).
 *
 * The board is cleared and the eye shape given by its points is enclosed
 * by a white group (every point next to the shape, diagonals included),
 * which a black wall (the points next to the white group) shuts in.  Then
 * for every subset of the shape's points black stones are put there (a
 * subset that leaves a string without liberties, or fills the whole shape,
 * is skipped), the position is examined up to the dragons, and the owl's
 * answers are compared:
 *
 *   - owl_attack's move must be a legal black move whose owl_does_attack
 *     succeeds ("Bad attack point", "Attack point ... failed");
 *   - owl_defend's move likewise for white ("Bad defense point",
 *     "Defense point ... failed");
 *   - a group owl_attack finds alive has no point of the shape where
 *     owl_does_attack succeeds ("... alive, but ... attacks"), and is not
 *     the group in atari whose shape is filled but for one point ("...
 *     alive, but almost filled with nakade");
 *   - a group owl_defend finds dead has no point of the shape where
 *     owl_does_defend succeeds ("... dead, but ... defends").
 *
 * A move answer of PASS counts as "no move needed": it is bad only when
 * the other side's reading contradicts it (an attack that needs no move
 * while the defence succeeds, unless both are kos: the defender may pass
 * and still hold the ko the attacker starts).  Each disagreement is printed on stderr with the
 * board.  The position on the board before the call is restored
 * afterwards.
 */
#ifndef MOKAN_ENGINE_EYESHAPE_H
#define MOKAN_ENGINE_EYESHAPE_H

/* The largest shape the check takes: 2^12 positions are read. */
#define MAX_EYESHAPE_POINTS 12

/* Runs the check on the eyesize points of eye_vertices (board indices,
 * each on the board); returns the number of disagreements printed.  The
 * number of positions read goes to positions when it is given. */
int test_eyeshape(int eyesize, const int *eye_vertices,
                  int *positions = nullptr);

#endif
