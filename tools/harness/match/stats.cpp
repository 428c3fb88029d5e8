/*
 * Reduces lists of per-move measurements to their median, maximum or mean, each 0 for an empty
 * list, and joins every counter's median and maximum into one report line in the map's key order.
 */
#include "tools/harness/match/stats.h"

#include <algorithm>
#include <cstdio>

namespace gomatch {

double median(std::vector<double> v)
{
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  // With four values sorted to 1, 2, 5, 9 the two middle ones are averaged, giving 3.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const std::vector<double> &v)
{
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double mean(const std::vector<double> &v)
{
  double s = 0;
  for (double x : v)
    s += x;
  return v.empty() ? 0 : s / double(v.size());
}

std::string counters_summary(const std::map<std::string, std::vector<double>> &counters)
{
  std::string out;
  for (const auto &[name, values] : counters) {
    char buf[128];
    snprintf(buf, sizeof(buf), "%s%s %.10g/%.10g", out.empty() ? "" : ", ", name.c_str(),
             median(values), worst(values));
    out += buf;
  }
  return out.empty() ? "-" : out;
}

}  // namespace gomatch
