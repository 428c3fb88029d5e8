/*
 * Parses driver arguments by checking each word against the protocol grammar character by
 * character before converting it, so a sign, space or trailing text makes the whole word fail.
 */
#include "tools/harness/gtp/gtp_args.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/board/board.h"

namespace {

bool is_digit(char c)
{
  return c >= '0' && c <= '9';
}

// Skips a run of digits from k; returns how many there were.
size_t digits(const std::string &w, size_t *k)
{
  size_t start = *k;
  while (*k < w.size() && is_digit(w[*k]))
    ++*k;
  return *k - start;
}

}  // namespace

bool parse_gtp_int(const std::string &word, int *value)
{
  if (word.empty())
    return false;
  long long v = 0;
  for (char c : word) {
    if (!is_digit(c))
      return false;
    v = v * 10 + (c - '0');
    // Checked after every digit, so v stays below ten times INT_MAX and cannot overflow:
    // "2147483648" fails on its last digit.
    if (v > INT_MAX)
      return false;
  }
  *value = int(v);
  return true;
}

bool parse_gtp_float(const std::string &word, double *value)
{
  size_t k = 0;
  if (k < word.size() && word[k] == '-')
    k++;
  size_t whole = digits(word, &k);
  size_t fraction = 0;
  if (k < word.size() && word[k] == '.') {
    k++;
    fraction = digits(word, &k);
  }
  // A number needs a digit before or after the point: "5." and ".5" pass, "-" and "." fail.
  if (whole + fraction == 0)
    return false;
  if (k < word.size() && (word[k] == 'e' || word[k] == 'E')) {
    k++;
    if (k < word.size() && (word[k] == '-' || word[k] == '+'))
      k++;
    if (digits(word, &k) == 0)
      return false;
  }
  if (k != word.size())
    return false;
  double v = strtod(word.c_str(), nullptr);
  // The grammar accepts "1e400", but strtod returns infinity for it, which is refused here.
  if (!std::isfinite(v))
    return false;
  *value = v;
  return true;
}

bool parse_color(const std::string &word, int *color)
{
  std::string w;
  for (char c : word)
    w += char(tolower((unsigned char) c));
  if (w == "b" || w == "black")
    *color = BLACK;
  else if (w == "w" || w == "white")
    *color = WHITE;
  else
    return false;
  return true;
}
