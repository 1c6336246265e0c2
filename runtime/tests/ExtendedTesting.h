/*
 * Compares Extended values within a tolerance and prints them with enough digits to show where
 * they differ. The macros hand the expressions and their values to NearExtended, which calls
 * ExtendedText only when it has a failure to report.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Extended.h"

// GoogleTest's EXPECT_NEAR works in double, which would hide every digit
// beyond the sixteenth. These compare and print in extended precision.
inline std::string ExtendedText(Extended value) {
  char text[64];
  // The L modifier is needed for long double; 21 significant digits are enough to tell any two
  // 80-bit extended values apart.
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

inline ::testing::AssertionResult NearExtended(const char* actualExpr, const char* expectedExpr,
                                               const char* toleranceExpr, Extended actual, Extended expected,
                                               Extended tolerance) {
  // A NaN on either side makes this comparison false and so fails. Two equal infinities fail as
  // well, because their difference is NaN.
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " = " << ExtendedText(actual) << " and " << expectedExpr
                                       << " = " << ExtendedText(expected) << " differ by "
                                       << ExtendedText(std::fabs(actual - expected)) << ", more than " << toleranceExpr
                                       << " = " << ExtendedText(tolerance);
}

#define EXPECT_NEAR_EXTENDED(actual, expected, tolerance) EXPECT_PRED_FORMAT3(NearExtended, actual, expected, tolerance)
#define ASSERT_NEAR_EXTENDED(actual, expected, tolerance) ASSERT_PRED_FORMAT3(NearExtended, actual, expected, tolerance)
