/*
 * Counts the work of each driver command. The before and after hooks snapshot the reading,
 * connection and owl counters and store the differences. nodes and owl_nodes report those
 * differences until the next hooked command.
 */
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
  // The int connection difference is taken first and then widened, so it adds into the 64-bit
  // reading total.
  last_nodes = (get_reading_node_counter() - reading_at_start)
               + (uint64_t) (get_connection_node_counter() - connection_at_start);
  last_owl_nodes = get_owl_node_counter() - owl_at_start;
}

namespace {

bool cmd_nodes(const GtpArgs &args, std::string *text)
{
  *text = args.empty() ? std::to_string(last_nodes) : "nodes takes no arguments";
  // Any argument refuses the command, with the refusal text as the reply.
  return args.empty();
}

bool cmd_owl_nodes(const GtpArgs &args, std::string *text)
{
  *text = args.empty() ? std::to_string(last_owl_nodes) : "owl_nodes takes no arguments";
  return args.empty();
}

const GtpCommand commands[] = {
  {"nodes", cmd_nodes},
  {"owl_nodes", cmd_owl_nodes},
};

}  // namespace

const GtpArea gtp_nodes_area = gtp_area(commands);
