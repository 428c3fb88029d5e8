/*
 * Exposes the engine's decide_* reports as driver commands. Each handler checks its arguments,
 * then runs the report inside stderr_of. That redirects the standard error descriptor into a
 * temporary file for the call and returns what was written as the reply. one_point_report and
 * two_point_report share the argument checks through points, so every one- or two-vertex report is
 * only a table entry with a lambda.
 */
#include "tools/harness/gtp/gtp_decide.h"

#include <unistd.h>

#include <cstdio>
#include <functional>

#include "engine/board/board.h"
#include "engine/movegen/decide.h"
#include "tools/harness/gtp/gtp_args.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

// What a report writes to standard error, without its last newline.
std::string stderr_of(const std::function<void()> &report)
{
  // Flushing before the redirect keeps text already buffered for standard error out of the
  // capture.
  fflush(stderr);
  FILE *capture = tmpfile();
  // Without a temporary file the report still runs, but its text goes to the real standard error
  // and the reply is empty.
  if (!capture) {
    report();
    return "";
  }
  // The original descriptor is duplicated first so that dup2 can put it back after the report.
  int saved = dup(fileno(stderr));
  dup2(fileno(capture), fileno(stderr));
  report();
  // This flush pushes the report's still-buffered text into the capture file before the descriptor
  // is restored; without it that text would appear on the terminal later.
  fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);

  std::string text;
  // Rewinding lets fread read back everything written from the start, in 4096-byte chunks appended
  // to text.
  rewind(capture);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, capture)) > 0)
    text.append(buf, n);
  fclose(capture);
  // The reports announce the end of their analysis on a line of its own:
  // progress, not part of the verdict.
  const std::string progress = "finished examine_position\n";
  // Every occurrence of the progress line is erased, wherever it sits in the text, not only a
  // trailing one.
  for (size_t at; (at = text.find(progress)) != std::string::npos;)
    text.erase(at, progress.size());
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// The board points of all arguments, exactly `count` of them.
bool points(const GtpArgs &args, size_t count, int out[2],
            std::string *text)
{
  if (args.size() != count) {
    *text = "invalid coordinate";
    return false;
  }
  // count is 1 or 2 at the call sites, matching the two slots of out.
  for (size_t k = 0; k < count; k++) {
    out[k] = vertex_point(args[k]);
    // A vertex that vertex_point maps to NO_MOVE refuses the whole command with the same message
    // as a wrong argument count.
    if (out[k] == NO_MOVE) {
      *text = "invalid coordinate";
      return false;
    }
  }
  return true;
}

// A report on the point of the only argument, or on the points of the
// two arguments.
bool one_point_report(const GtpArgs &args, void (*report)(int), std::string *text)
{
  int at[2];
  if (!points(args, 1, at, text))
    return false;
  *text = stderr_of([&] { report(at[0]); });
  return true;
}

bool two_point_report(const GtpArgs &args, void (*report)(int, int), std::string *text)
{
  int at[2];
  if (!points(args, 2, at, text))
    return false;
  *text = stderr_of([&] { report(at[0], at[1]); });
  return true;
}

bool cmd_decide_combination(const GtpArgs &args, std::string *text)
{
  int color;
  if (args.size() != 1 || !parse_color(args[0], &color)) {
    *text = "invalid color";
    return false;
  }
  *text = stderr_of([=] { decide_combination(color); });
  return true;
}

bool cmd_decide_position(const GtpArgs &, std::string *text)
{
  *text = stderr_of([] { decide_position(); });
  return true;
}

const GtpCommand commands[] = {
  {"decide_combination", cmd_decide_combination},
  {"decide_connection",
   [](const GtpArgs &a, std::string *t) { return two_point_report(a, decide_connection, t); }},
  {"decide_dragon_data",
   [](const GtpArgs &a, std::string *t) { return one_point_report(a, decide_dragon_data, t); }},
  {"decide_eye", [](const GtpArgs &a, std::string *t) { return one_point_report(a, decide_eye, t); }},
  {"decide_owl", [](const GtpArgs &a, std::string *t) { return one_point_report(a, decide_owl, t); }},
  {"decide_position", cmd_decide_position},
  {"decide_semeai",
   [](const GtpArgs &a, std::string *t) { return two_point_report(a, decide_semeai, t); }},
  {"decide_string",
   [](const GtpArgs &a, std::string *t) { return one_point_report(a, decide_string, t); }},
  {"decide_surrounded",
   [](const GtpArgs &a, std::string *t) { return one_point_report(a, decide_surrounded, t); }},
  {"decide_tactical_semeai",
   [](const GtpArgs &a, std::string *t) { return two_point_report(a, decide_tactical_semeai, t); }},
};

}  // namespace

const GtpArea gtp_decide_area = gtp_area(commands);
