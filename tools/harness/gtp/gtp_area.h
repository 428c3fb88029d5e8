// The commands of an engine area of the test driver.  Each area file
// (gtp_<area>.cpp) keeps a table of its commands, a name and the function
// that answers it, and exports it as a GtpArea; the driver looks a command
// up in the areas, lists their names and runs the one found.
#ifndef TOOLS_GTP_GTP_AREA_H
#define TOOLS_GTP_GTP_AREA_H

#include <cstddef>
#include <string>
#include <vector>

using GtpArgs = std::vector<std::string>;

struct GtpCommand {
  const char *name;
  // Sets the answer's text, or the reason of the refusal; returns whether
  // the command succeeded.
  bool (*run)(const GtpArgs &args, std::string *text);
};

struct GtpArea {
  const GtpCommand *commands;
  size_t count;

  const GtpCommand *begin() const { return commands; }
  const GtpCommand *end() const { return commands + count; }

  // The command of this name, or null when the area has none.
  const GtpCommand *find(const std::string &name) const
  {
    for (const GtpCommand &c : *this)
      if (name == c.name)
        return &c;
    return nullptr;
  }
};

template <size_t N>
constexpr GtpArea gtp_area(const GtpCommand (&commands)[N])
{
  return {commands, N};
}

#endif
