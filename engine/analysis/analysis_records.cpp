// Storage of the analysis records.  The worm, dragon, eye and influence
// modules fill them for each examined position.
#include "engine/analysis/analysis.h"

#include <cstddef>

#include "engine/board/printutils.h"

struct worm_record worm[POS_ARRAY_SIZE];
struct dragon_record dragon[POS_ARRAY_SIZE];
struct dragon_info_record *dragon2 = NULL;
int number_of_dragons = 0;
struct eye_space_record black_eye[POS_ARRAY_SIZE];
struct eye_space_record white_eye[POS_ARRAY_SIZE];
struct half_eye_record half_eye[POS_ARRAY_SIZE];
struct influence_record initial_black_influence;
struct influence_record initial_white_influence;
