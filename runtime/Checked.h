#pragma once

#include <cmath>

#include "Errors.h"
#include "Extended.h"

// Checked extended arithmetic. Each primitive raises the floating-point error
// of the operation that fails, so that a computation stops there and no NaN or
// infinity reaches a later step. Underflow to a denormal or to zero is silent.
// These checks replace hardware traps, which must not be enabled process-wide
// under a window toolkit.
namespace Runtime {

// A result that must be finite: infinity is an overflow, NaN an invalid
// operation. Used after products and sums whose operands may be large.
inline Extended Finite(Extended value) {
  if (std::isnan(value)) throw InvalidOperation();
  if (std::isinf(value)) throw Overflow();
  return value;
}

// Natural logarithm: ln 0 is a division by zero, a negative argument invalid.
inline Extended Ln(Extended x) {
  if (std::isnan(x) || x < 0) throw InvalidOperation();
  if (x == 0) throw DivisionByZero();
  return Finite(logl(x));
}

// ln(1 + x), accurate for small x: x = -1 is a division by zero, x < -1
// invalid, as for Ln(1 + x).
inline Extended Ln1p(Extended x) {
  if (std::isnan(x) || x < -1) throw InvalidOperation();
  if (x == -1) throw DivisionByZero();
  return Finite(log1pl(x));
}

inline Extended Exp(Extended x) {
  if (std::isnan(x)) throw InvalidOperation();
  return Finite(expl(x));
}

inline Extended Sqrt(Extended x) {
  if (std::isnan(x) || x < 0) throw InvalidOperation();
  return Finite(sqrtl(x));
}

// a / b: 0 / 0 is invalid, any other quotient by zero a division by zero.
inline Extended Divide(Extended a, Extended b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw InvalidOperation();
    throw DivisionByZero();
  }
  return Finite(a / b);
}

}  // namespace Runtime
