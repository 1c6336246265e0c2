#pragma once

#include <cstdint>
#include <vector>

#include "OneWay.h"

// The checks of the assumptions behind the analysis of variance: that each
// group, and the residuals of the one-way model, come from a normal
// distribution (Shapiro-Wilk), and that the groups share one variance
// (Bartlett). Each is absent, with the reason, where the data cannot give
// it.
namespace Statistics {

// Shapiro and Wilk's W, and its p-value.
struct ShapiroWilk {
  double w, p;
};

// Shapiro-Wilk's test of a sample of 3 to 5000 observations, by Royston's
// approximations: the coefficients of Royston (1992), "Approximating the
// Shapiro-Wilk W-test for non-normality", Statistics and Computing 2,
// 117-119, and the p-value of Royston (1995), "Remark AS R94", Applied
// Statistics 44, 547-551. W is computed as the squared correlation of the
// ordered sample with the coefficients, so that 1 - W keeps its digits
// near 1. Absent for fewer than 3 observations or more than 5000, and for
// a sample whose observations are all the same.
Maybe<ShapiroWilk> ShapiroWilkOf(std::vector<double> sample);

// A statistic that is chi-squared under the null hypothesis, its degrees of
// freedom and its upper tail.
struct ChiSquareTest {
  double statistic, df, p;
};

// Bartlett's test of equal variances from each group's size and sample
// variance (divisor n - 1), as R's bartlett.test:
//   K^2 = ((N - k) ln s_p^2 - sum (n_i - 1) ln s_i^2)
//         / (1 + (sum 1/(n_i - 1) - 1/(N - k)) / (3 (k - 1)))
// on k - 1 degrees of freedom, s_p^2 the pooled variance. Absent where a
// group has fewer than two observations, or no spread.
Maybe<ChiSquareTest> BartlettOf(const std::vector<std::int32_t>& sizes, const std::vector<double>& variances);

}  // namespace Statistics
