#include "tools/harness/gtp/gtp_nodes.h"

#include <cstdint>

#include "engine/connect/readconnect.h"
#include "engine/owl/owl.h"
#include "engine/reading/reading.h"

namespace {

uint64_t reading_at_start = 0;
int connection_at_start = 0;
int owl_at_start = 0;
uint64_t last_nodes = 0;
int last_owl_nodes = 0;

}  // namespace

void gtp_nodes_before_command()
{
  reading_at_start = get_reading_node_counter();
  connection_at_start = get_connection_node_counter();
  owl_at_start = get_owl_node_counter();
}

void gtp_nodes_after_command()
{
  last_nodes = (get_reading_node_counter() - reading_at_start)
               + (uint64_t) (get_connection_node_counter() - connection_at_start);
  last_owl_nodes = get_owl_node_counter() - owl_at_start;
}

const std::vector<std::string> &gtp_nodes_command_names()
{
  static const std::vector<std::string> names = {"nodes", "owl_nodes"};
  return names;
}

bool gtp_nodes_command(const std::string &name,
                       const std::vector<std::string> &args, bool *ok,
                       std::string *text)
{
  if (name != "nodes" && name != "owl_nodes")
    return false;
  *ok = args.empty();
  if (!args.empty())
    *text = name + " takes no arguments";
  else if (name == "nodes")
    *text = std::to_string(last_nodes);
  else
    *text = std::to_string(last_owl_nodes);
  return true;
}
