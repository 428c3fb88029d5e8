// Arguments of the driver's commands, read as strictly as the Go Text
// Protocol's grammar: an int is digits only (no sign, no base prefix) and
// at most 2^31 - 1; a float is decimal, with an optional minus sign,
// fraction and exponent (no "+", no hexadecimal, no "inf" or "nan").
#ifndef TOOLS_GTP_GTP_ARGS_H
#define TOOLS_GTP_GTP_ARGS_H

#include <string>

// An unsigned int of the protocol; false for anything else or an overflow.
bool parse_gtp_int(const std::string &word, int *value);

// A finite float of the protocol.
bool parse_gtp_float(const std::string &word, double *value);

// "b", "w", "black", "white" in any case as BLACK or WHITE.
bool parse_color(const std::string &word, int *color);

#endif
