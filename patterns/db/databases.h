/* The compiled pattern databases (generated at build time from the
 * sources in patterns/db by the pattern compiler). */
#ifndef PATTERNS_DB_DATABASES_H
#define PATTERNS_DB_DATABASES_H

#include "patterns/patterns.h"

extern pattern_database pat_db;
extern pattern_database fusekipat_db;
extern pattern_database endpat_db;
extern pattern_database handipat_db;
extern pattern_database owl_attackpat_db;
extern pattern_database owl_defendpat_db;
extern pattern_database owl_vital_apat_db;
extern pattern_database barrierspat_db;
extern pattern_database influencepat_db;
extern pattern_database conn_db;
extern pattern_database attpat_db;
extern pattern_database defpat_db;
extern pattern_database aa_attackpat_db;
extern pattern_database read_attack_db;
extern pattern_database read_defend_db;

extern corner_tree joseki_db;
extern fullboard_entry fuseki9[];
extern fullboard_entry fuseki13[];
extern fullboard_entry fuseki19[];

/* Most reports fullboard_matchpat can make for one position of each
 * table, proven by the compiler (never above FUSEKI_MAX_MATCHES). */
#define FUSEKI_MAX_MATCHES 361
extern const int fuseki9_max_matches;
extern const int fuseki13_max_matches;
extern const int fuseki19_max_matches;

/* Each pattern's example position, kept for the tests: the pattern at
 * `pattern` matches `rows` (size * size points, '.', 'X', 'O', row by row
 * from the top) for the colour of the 'O' stones.  Ended by pattern -1. */
struct pattern_example {
  int pattern;
  int size;
  const char* rows;
};

extern const pattern_example pat_examples[];
extern const pattern_example fusekipat_examples[];
extern const pattern_example endpat_examples[];
extern const pattern_example handipat_examples[];
extern const pattern_example owl_attackpat_examples[];
extern const pattern_example owl_defendpat_examples[];
extern const pattern_example owl_vital_apat_examples[];
extern const pattern_example barrierspat_examples[];
extern const pattern_example influencepat_examples[];
extern const pattern_example conn_examples[];
extern const pattern_example attpat_examples[];
extern const pattern_example defpat_examples[];
extern const pattern_example aa_attackpat_examples[];
extern const pattern_example read_attack_examples[];
extern const pattern_example read_defend_examples[];
/* The corner entries' examples: `pattern` is the entry's place in the
 * table; the sequence stands in a corner of `rows`, O to move. */
extern const pattern_example joseki_examples[];

#endif
