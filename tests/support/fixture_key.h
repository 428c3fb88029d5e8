// The key syntax of a fixture's root comment: a line "key: value" is an
// expectation or setting when the word before the colon is lower case
// (letters, digits, '_'); other lines, colon or not, describe the position.
#ifndef TESTS_SUPPORT_FIXTURE_KEY_H
#define TESTS_SUPPORT_FIXTURE_KEY_H

#include <cctype>
#include <string>

inline bool is_fixture_key(const std::string &word)
{
  if (word.empty() || !islower((unsigned char) word[0]))
    return false;
  for (char c : word)
    if (!islower((unsigned char) c) && !isdigit((unsigned char) c) && c != '_')
      return false;
  return true;
}

#endif
