/* Connection reading: can the owner of two strings connect them, can
 * the opponent cut them apart, with which result code and which move.
 * An alternating search whose candidates come from the connection
 * distances of both strings; results go into the transposition table. */
#ifndef MOKAN_ENGINE_READCONNECT_H
#define MOKAN_ENGINE_READCONNECT_H

#include <cstdint>

#include "engine/connect/connection_distance.h"

#define MAX_CONNECTION_MOVES 362

extern int nodes_connect;
/* Nodes of every connection and break-in reading since start (statistics):
 * 64 bits, so it cannot wrap in any session; differences measure the cost
 * of a call, as the tactical reader's counter does. */
extern uint64_t global_connection_node_counter;
uint64_t get_connection_node_counter(void);
void reset_connection_node_counter(void);

int string_connect(int str1, int str2, int *move);
int disconnect(int str1, int str2, int *move);
int recursive_connect2(int str1, int str2, int *move, int has_passed);
int recursive_disconnect2(int str1, int str2, int *move, int has_passed);
int find_string_connection_moves(int str1, int str2, int side_to_move,
                                 int moves[], float *total_distance);
int find_connection_moves(int str1, int str2, int side_to_move,
                          connection_record *conn1,
                          connection_record *conn2, float max_dist1,
                          float max_dist2, int moves[],
                          float total_distance, float cutoff);
int check_self_atari(int pos, int color);

/* The older reader, used when alternate_connections is 0. */
int recursive_connect(int str1, int str2, int *move);
int recursive_disconnect(int str1, int str2, int *move);
int quiescence_connect(int str1, int str2, int *move);
int snapback(int str);
/* Move lists of the older reader hold the count in element 0. */
void order_connection_moves(int moves[], int str, int other_str,
                            int side_to_move, const char *name);
int moves_to_connect_in_three_moves(int list[], int str1, int str2,
                                    int does_connect);
/* Can str1 be joined to str3 through str2, and can the opponent stop it. */
int recursive_transitivity(int str1, int str2, int str3, int *move);
int non_transitivity(int str1, int str2, int str3, int *move);

#endif
