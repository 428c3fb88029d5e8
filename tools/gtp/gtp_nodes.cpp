/*
 * Counts the reading and connection nodes one command spends. gtp_nodes_before_command records
 * both counters, gtp_nodes_after_command stores their combined growth, and "nodes" answers that
 * sum, so the two hooks must bracket each command.
 */
#include "tools/gtp/gtp_nodes.h"

#include <cstdint>

#include "engine/connect/readconnect.h"
#include "engine/reading/reading.h"

namespace {

uint64_t reading_at_start = 0;
int connection_at_start = 0;
uint64_t last_nodes = 0;

}  // namespace

void gtp_nodes_before_command()
{
  reading_at_start = get_reading_node_counter();
  connection_at_start = get_connection_node_counter();
}

void gtp_nodes_after_command()
{
  // The connection difference is taken in int and only then widened; before any command has been
  // bracketed the answer is 0.
  last_nodes = (get_reading_node_counter() - reading_at_start)
               + (uint64_t) (get_connection_node_counter() - connection_at_start);
}

const std::vector<std::string> &gtp_nodes_command_names()
{
  static const std::vector<std::string> names = {"nodes"};
  return names;
}

bool gtp_nodes_command(const std::string &name,
                       const std::vector<std::string> &args, bool *ok,
                       std::string *text)
{
  if (name != "nodes")
    return false;
  *ok = args.empty();
  *text = args.empty() ? std::to_string(last_nodes) : "nodes takes no arguments";
  return true;
}
