/*
 * Answers eval_eye. It rebuilds worms, the eye spaces of both colours and the half-eye data from
 * cleared caches. It then evaluates the eye space holding the point once for each colour whose eye
 * records claim that point.
 */
#include "tools/harness/gtp/gtp_eyes.h"

#include "engine/analysis/analysis.h"
#include "engine/board/board.h"
#include "engine/board/cache.h"
#include "engine/reading/persistent.h"
#include "engine/reading/reading.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

// Worms, eye spaces and half eyes of the current position, from empty
// caches so that the answer depends only on the position and the level.
void analyse_eyes()
{
  reading_cache_clear();
  clear_persistent_caches();
  set_depth_values(level, 0);
  make_worms();
  make_domains(black_eye, white_eye, 0);
  for (int pos = BOARDMIN; pos < BOARDMAX; pos++)
    if (ON_BOARD(pos)) {
      // Every on-board half-eye record is reset to value 10.0 and type 0 before both colours are
      // scanned, so nothing from an earlier query remains.
      half_eye[pos].value = 10.0f;
      half_eye[pos].type = 0;
    }
  find_half_and_false_eyes(BLACK, black_eye, half_eye, nullptr);
  find_half_and_false_eyes(WHITE, white_eye, half_eye, nullptr);
}

std::string eye_line(int origin, struct eye_space_record eye[])
{
  struct eye_value_record value;
  int attack_point;
  int defense_point;
  compute_eyes(origin, &value, &attack_point, &defense_point, eye, half_eye,
               0);
  std::string line = eyevalue_to_string(&value);
  // The vital points are appended only when at least one is nonzero; then both are printed, even
  // when one of them is 0.
  if (attack_point || defense_point)
    line += " " + point_vertex_name(attack_point) + " "
            + point_vertex_name(defense_point);
  return line;
}

bool cmd_eval_eye(const GtpArgs &args, std::string *text)
{
  // A wrong argument count also yields 0 here, so both errors share the invalid coordinate reply.
  int pos = args.size() == 1 ? vertex_point(args[0]) : 0;
  if (pos == 0) {
    *text = "invalid coordinate";
    return false;
  }
  analyse_eyes();
  std::string reply;
  if (black_eye[pos].color == BLACK)
    reply = eye_line(black_eye[pos].origin, black_eye);
  if (white_eye[pos].color == WHITE)
    reply += (reply.empty() ? "" : "\n")
             + eye_line(white_eye[pos].origin, white_eye);
  // An empty reply means neither colour's eye records claim the point.
  if (reply.empty()) {
    *text = "vertex not in an eye space";
    return false;
  }
  *text = reply;
  return true;
}

const GtpCommand commands[] = {
  {"eval_eye", cmd_eval_eye},
};

}  // namespace

const GtpArea gtp_eyes_area = gtp_area(commands);
