/* Connection distances: how far, in a unit tuned to Go shapes, every
 * point is from a source string or goal area for one colour.  About 1.0
 * per open point, a few tenths through solid or near-solid shapes, more
 * behind cutting points and opponent stones; 100.0 means not reached.
 * Connection reading, break-in reading and break-in analysis build their
 * candidate moves from these records. */
#ifndef MOKAN_ENGINE_CONNECTION_DISTANCE_H
#define MOKAN_ENGINE_CONNECTION_DISTANCE_H

#include "engine/board/board.h"

#define CONNECTION_UNREACHED 100.0f
#define MAX_DELAYED_WAITING 400
#define MAX_DELAYED_CREATED 1600

struct connection_record;

/* A shape test postponed until its distance is the smallest pending. */
struct delayed_entry {
  float distance;
  int predecessor;
  int target;
  void (*evaluate)(connection_record *conn, int color);
};

struct connection_record {
  float distance[POS_ARRAY_SIZE];
  float step[POS_ARRAY_SIZE];
  int predecessor[POS_ARRAY_SIZE];
  int vulnerable_a[POS_ARRAY_SIZE];
  int vulnerable_b[POS_ARRAY_SIZE];
  int queue[POS_ARRAY_SIZE];
  int queue_start;
  int queue_end;
  int heap_data_size;
  int heap_size;
  delayed_entry heap_data[MAX_DELAYED_CREATED];
  delayed_entry *heap[MAX_DELAYED_WAITING];
  int target;
  float cutoff;
  int optimistic;
};

void compute_connection_distances(int str, int target, float cutoff,
                                  connection_record *conn, int optimistic);
void init_connection_data(int color, const char goal[POS_ARRAY_SIZE], int target,
                          float cutoff, connection_record *conn,
                          int optimistic);
void spread_connection_distances(int color, connection_record *conn);
void sort_connection_queue_tail(connection_record *conn);
void expand_connection_queue(connection_record *conn);
void print_connection_distances(connection_record *conn);

/* While one lives, ladder_capturable keeps its answers and answers a
 * repeated question from them (one candidate search: the same position
 * and stack level give the same answer). */
class LadderAnswerScope {
 public:
  LadderAnswerScope();
  ~LadderAnswerScope();
  LadderAnswerScope(const LadderAnswerScope &) = delete;
  LadderAnswerScope &operator=(const LadderAnswerScope &) = delete;

 private:
  bool outer;
};

int common_vulnerabilities(int a1, int a2, int b1, int b2, int color);
int no_escape_from_ladder(int str);
int ladder_capturable(int pos, int color);

/* Delayed entries dropped because the record's limits were reached
 * (statistics; a very long source string can get there). */
int connection_dropped_delayed_entries(void);

/* Readings by the tactical reader the spreadings have asked for since
 * start.  That reader has caches of its own, so a spreading that asked
 * for one may count other nodes when it is repeated on the same board;
 * one that asked for none repeats exactly. */
unsigned int connection_tactical_readings(void);

#endif
