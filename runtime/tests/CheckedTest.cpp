/*
 * Checks that the arithmetic primitives turn an invalid operation, a division by zero or an
 * overflow into a FloatError with the matching message, while underflow gives a denormal or zero
 * without an error. The failing calls are kept in a table as functions and run by one
 * parameterized test; results in range are compared exactly with the platform's own long double
 * functions.
 */
#include "Checked.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Runtime;

const std::string kInvalid = "不正な浮動小数点数演算命令";
const std::string kDivision = "0 による浮動小数点数除算";
const std::string kOverflow = "浮動小数点数のオーバーフロー";

struct FailingCase {
  const char* name;
  // Held as a function so that the exception is thrown inside the test's try block and not while
  // the table is built.
  std::function<Extended()> operation;
  std::string message;
};

class CheckedFailure : public ::testing::TestWithParam<FailingCase> {};

TEST_P(CheckedFailure, StopsWithTheMessageOfTheFailingOperation) {
  try {
    const Extended value = GetParam().operation();
    FAIL() << GetParam().name << " returned " << static_cast<double>(value);
  } catch (const FloatError& e) {
    EXPECT_EQ(e.what(), GetParam().message) << GetParam().name;
  }
}

// Zero over zero is invalid, but any other number over zero is a division error. Exp(11357)
// overflows because the logarithm of the largest 80-bit extended value is about 11356.5.
const FailingCase kFailingCases[] = {
    {"LnOfZero", [] { return Ln(0); }, kDivision},
    {"LnOfNegative", [] { return Ln(-1e-30L); }, kInvalid},
    {"ExpBeyondRange", [] { return Exp(11357); }, kOverflow},
    {"SqrtOfNegative", [] { return Sqrt(-1); }, kInvalid},
    {"ZeroOverZero", [] { return Divide(0, 0); }, kInvalid},
    {"OneOverZero", [] { return Divide(1, 0); }, kDivision},
    {"NegativeOverZero", [] { return Divide(-2, 0); }, kDivision},
    {"QuotientBeyondRange", [] { return Divide(1e4000L, 1e-4000L); }, kOverflow},
    {"InfiniteProduct", [] { return Finite(1e3000L * 1e3000L); }, kOverflow},
    {"NaN", [] { return Finite(std::numeric_limits<Extended>::quiet_NaN()); }, kInvalid},
};

INSTANTIATE_TEST_SUITE_P(Primitives, CheckedFailure, ::testing::ValuesIn(kFailingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Checked, UnderflowIsSilent) {
  EXPECT_EQ(Exp(-20000), 0);
  // e^-11380 is about 5e-4943, below the smallest normal value of about 3.4e-4932 but still above
  // zero.
  const Extended denormal = Exp(-11380);
  EXPECT_GT(denormal, 0);
  EXPECT_LT(denormal, std::numeric_limits<Extended>::min());
  EXPECT_EQ(Divide(1e-4000L, 1e1000L), 0);
}

TEST(Checked, ValidOperationsGiveThePlatformResult) {
  EXPECT_EQ(Ln(1), 0);
  EXPECT_EQ(Sqrt(2), sqrtl(2));
  EXPECT_EQ(Exp(1), expl(1));
  EXPECT_EQ(Divide(1, 3), 1.0L / 3);
  EXPECT_EQ(Divide(0, 5), 0);
}

}  // namespace
