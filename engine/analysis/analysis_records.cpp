// Storage of the analysis records.  The worm, dragon, eye and influence
// modules fill them for each examined position.
#include "engine/analysis/analysis.h"

#include <cstddef>

#include "engine/board/printutils.h"

struct worm_record worm[BOARDMAX];
struct dragon_record dragon[BOARDMAX];
struct dragon_info_record *dragon2 = NULL;
int number_of_dragons = 0;
struct eye_space_record black_eye[BOARDMAX];
struct eye_space_record white_eye[BOARDMAX];
struct half_eye_record half_eye[BOARDMAX];
struct influence_record initial_black_influence;
struct influence_record initial_white_influence;
