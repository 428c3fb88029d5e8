// Eye values: the four eye counts of an eye space under four assumptions
// about who moves first, their sum over independent spaces, the urgency
// of playing in a space and the printed form.
#include "engine/analysis/analysis.h"

#include <algorithm>

#include "utils/mkutils.h"

void set_eyevalue(struct eye_value_record *e, int a, int b, int c, int d)
{
  e->a = (unsigned char) a;
  e->b = (unsigned char) b;
  e->c = (unsigned char) c;
  e->d = (unsigned char) d;
}

int min_eye_threat(const struct eye_value_record *e)
{
  return e->a;
}

int min_eyes(const struct eye_value_record *e)
{
  return e->b;
}

int max_eyes(const struct eye_value_record *e)
{
  return e->c;
}

int max_eye_threat(const struct eye_value_record *e)
{
  return e->d;
}

// With the counts capped at 2: nothing to gain when both sides moving
// first give the same count, else what the defender gains over the
// attacker by moving first (twice counted against once).
int eye_move_urgency(const struct eye_value_record *e)
{
  int a = std::min<int>(e->a, 2);
  int b = std::min<int>(e->b, 2);
  int c = std::min<int>(e->c, 2);
  int d = std::min<int>(e->d, 2);
  if (b == c)
    return 0;
  return (c + d) - (a + b);
}

// The value of two independent eye spaces together: each count is what
// the side moving first can force when it may choose which space to play
// in, and the other side answers in the same or the other space.
void add_eyevalues(const struct eye_value_record *e1,
                   const struct eye_value_record *e2,
                   struct eye_value_record *sum)
{
  int a1 = e1->a, b1 = e1->b, c1 = e1->c, d1 = e1->d;
  int a2 = e2->a, b2 = e2->b, c2 = e2->c, d2 = e2->d;
  using std::max;
  using std::min;
  int a = min(max(a1 + b2, b1 + a2), min(a1 + c2, c1 + a2));
  int b = min(max(b1 + b2, min(a1 + d2, b1 + c2)),
              max(b1 + b2, min(d1 + a2, c1 + b2)));
  int c = max(min(c1 + c2, max(a1 + d2, b1 + c2)),
              min(c1 + c2, max(d1 + a2, c1 + b2)));
  int d = max(max(b1 + d2, d1 + b2), min(c1 + d2, d1 + c2));
  // A defender threat to make two eyes in one space while the other
  // space is one move from its next eye: the two threats do not add up.
  if ((d1 == c1 + 2 && c2 == b2 + 1) || (c1 == b1 + 1 && d2 == c2 + 2))
    d = max(min(d1 + b2, c1 + d2), min(b1 + d2, d1 + c2));
  set_eyevalue(sum, a, b, c, d);
}

// "1122", or "[a,b,c,d]" when a count does not fit one digit.  The text
// lives in one buffer that the next call overwrites.
char *eyevalue_to_string(const struct eye_value_record *e)
{
  static char buf[30];
  if (e->a < 10 && e->b < 10 && e->c < 10 && e->d < 10)
    mk_snprintf(buf, sizeof(buf), "%d%d%d%d", e->a, e->b, e->c, e->d);
  else
    mk_snprintf(buf, sizeof(buf), "[%d,%d,%d,%d]", e->a, e->b, e->c, e->d);
  return buf;
}
