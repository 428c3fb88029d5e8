/* Random search for the pattern variations that give the smallest
 * automaton, on the level-graph estimate. */
#include "tools/build/mkdfa/dfa_build.h"

#include "utils/random.h"

// Searches at random for a choice of variation per pattern that gives the fewest states, measured
// as the level graph's node count minus one, and returns the best variation index for each pattern
// (empty when there are no patterns). In each round, a pattern with more than one variation moves
// to a different one with the current probability, which starts at 4/n. Every other pattern goes
// back to its best variation. After 30 rounds without a gain, the probability moves by a random
// step below 1/n, pushed back toward the range 2/n to 6/n. On return the patterns still hold the
// last round's variations, so the caller must apply the returned vector. The graph's nodes are
// freed before returning.
std::vector<int> dfa_patterns_optimize_variations(dfa_patterns* patterns, int iterations)
{
  const int n = patterns->num_patterns;
  if (n <= 0)
    return std::vector<int>();
  const double lower = 2.0 / n;
  const double upper = 6.0 / n;
  double probability = 4.0 / n;

  std::vector<int> best(n);
  for (int k = 0; k < n; k++)
    best[k] = patterns->patterns[k].current_variation;
  dfa_patterns_build_graph(patterns);
  const int original = patterns->graph.num_nodes - 1;
  int best_size = original;
  fprintf(stderr, "Original number of DFA states: %d\n", original);
  fprintf(stderr, "Trying to optimize in %d iterations\n", iterations);
  mk_srand((unsigned int)(patterns->graph.num_nodes + n));

  int without_improvement = 0;
  for (int round = 0; round < iterations; round++) {
    bool changed = false;
    for (int k = 0; k < n; k++) {
      dfa_pattern_variations& p = patterns->patterns[k];
      if (p.num_variations > 1 && mk_drand() < probability) {
        int pick = mk_rand() % (p.num_variations - 1);
        if (pick >= p.current_variation)
          pick++;
        p.current_variation = pick;
        changed = true;
      } else {
        p.current_variation = best[k];
      }
    }
    if (changed) {
      fprintf(stderr, ".");
      dfa_patterns_build_graph(patterns);
      int size = patterns->graph.num_nodes - 1;
      if (size < best_size) {
        fprintf(stderr, "\nOptimized: %d => %d states (%d iterations left)\n", best_size, size,
                iterations - round - 1);
        best_size = size;
        for (int k = 0; k < n; k++)
          best[k] = patterns->patterns[k].current_variation;
        without_improvement = 0;
        continue;
      }
    }
    if (++without_improvement >= 30) {
      without_improvement = 0;
      double step = mk_drand() / n;
      if (probability > upper)
        probability -= step;
      else if (probability < lower)
        probability += step;
      else if (mk_rand() & 1)
        probability += step;
      else
        probability -= step;
    }
  }
  fprintf(stderr, "\nTotal optimization result: %d => %d states\n", original, best_size);
  std::vector<dfa_graph_node>().swap(patterns->graph.nodes);
  patterns->graph.num_nodes = 0;
  return best;
}

