/*
 * Pins degrees of freedom as the sizes' sum less one per group, 5 + 5 + 4 - 3 = 11, overflow
 * throwing at either end.
 */
#include "GroupTable.h"

#include <gtest/gtest.h>

#include "Errors.h"

namespace {

using Statistics::DegreesOfFreedom;

TEST(DegreesOfFreedom, SumOfSizesLessOneWithOverflowChecked) {
  EXPECT_EQ(DegreesOfFreedom({5, 5, 4}), 11);
  EXPECT_EQ(DegreesOfFreedom({1, 0}), -1);
  EXPECT_THROW(DegreesOfFreedom({2147483647, 2147483647}), Runtime::IntegerOverflow);
  EXPECT_THROW(DegreesOfFreedom({-2147483647 - 1}), Runtime::IntegerOverflow);
}

}  // namespace
