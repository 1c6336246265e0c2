#pragma once

#include <limits>

// Every real of the engine and the analyses is an 80-bit x87 extended value:
// the chi-density constant alone reaches 10^4931 for 2854 degrees of freedom,
// far beyond what a 64-bit double can hold.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format (64-bit significand)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must have the 15-bit exponent of the x87 format");
