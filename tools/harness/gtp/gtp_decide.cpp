#include "tools/harness/gtp/gtp_decide.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>

#include "engine/board/board.h"
#include "engine/movegen/decide.h"
#include "tools/harness/gtp/gtp_vertex.h"

namespace {

// What a report writes to standard error, without its last newline.
std::string stderr_of(const std::function<void()> &report)
{
  fflush(stderr);
  FILE *capture = tmpfile();
  if (!capture) {
    report();
    return "";
  }
  int saved = dup(fileno(stderr));
  dup2(fileno(capture), fileno(stderr));
  report();
  fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);

  std::string text;
  rewind(capture);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, capture)) > 0)
    text.append(buf, n);
  fclose(capture);
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// The board points of all arguments, exactly `count` of them.
bool points(const std::vector<std::string> &args, size_t count, int out[2],
            std::string *text)
{
  if (args.size() != count) {
    *text = "invalid coordinate";
    return false;
  }
  for (size_t k = 0; k < count; k++) {
    out[k] = vertex_point(args[k]);
    if (out[k] == NO_MOVE) {
      *text = "invalid coordinate";
      return false;
    }
  }
  return true;
}

using OnePoint = void (*)(int);
using TwoPoints = void (*)(int, int);

const struct {
  const char *name;
  OnePoint report;
} one_point_reports[] = {
  {"decide_string", decide_string},
  {"decide_owl", decide_owl},
  {"decide_dragon_data", decide_dragon_data},
  {"decide_eye", decide_eye},
  {"decide_surrounded", decide_surrounded},
};

const struct {
  const char *name;
  TwoPoints report;
} two_point_reports[] = {
  {"decide_connection", decide_connection},
  {"decide_semeai", decide_semeai},
  {"decide_tactical_semeai", decide_tactical_semeai},
};

}  // namespace

bool gtp_decide_command(const std::string &name,
                        const std::vector<std::string> &args, bool *ok,
                        std::string *text)
{
  int at[2];
  for (const auto &r : one_point_reports)
    if (name == r.name) {
      *ok = points(args, 1, at, text);
      if (*ok)
        *text = stderr_of([&] { r.report(at[0]); });
      return true;
    }
  for (const auto &r : two_point_reports)
    if (name == r.name) {
      *ok = points(args, 2, at, text);
      if (*ok)
        *text = stderr_of([&] { r.report(at[0], at[1]); });
      return true;
    }
  if (name == "decide_combination") {
    std::string c = args.size() == 1 ? args[0] : "";
    for (char &ch : c)
      ch = char(tolower((unsigned char) ch));
    int color = c == "b" || c == "black" ? BLACK : c == "w" || c == "white" ? WHITE : EMPTY;
    *ok = color != EMPTY;
    *text = *ok ? stderr_of([=] { decide_combination(color); }) : "invalid color";
    return true;
  }
  if (name == "decide_position") {
    *ok = true;
    *text = stderr_of([] { decide_position(); });
    return true;
  }
  return false;
}

const std::vector<std::string> &gtp_decide_command_names()
{
  static const std::vector<std::string> names = {
    "decide_combination", "decide_connection", "decide_dragon_data",
    "decide_eye", "decide_owl", "decide_position", "decide_semeai",
    "decide_string", "decide_surrounded", "decide_tactical_semeai"};
  return names;
}
