// Small summaries of per-move measurements for the match reports.
#ifndef TOOLS_MATCH_STATS_H
#define TOOLS_MATCH_STATS_H

#include <map>
#include <string>
#include <vector>

namespace gomatch {

// 0 for an empty list.
double median(std::vector<double> v);
double worst(const std::vector<double> &v);
double mean(const std::vector<double> &v);

// Each counter's median and worst, "owl 3/12, reading 250/4000"; "-" when
// there are none.
std::string counters_summary(const std::map<std::string, std::vector<double>> &counters);

}  // namespace gomatch

#endif
