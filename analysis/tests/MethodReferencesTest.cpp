#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Analysis.h"
#include "StudentizedRange.h"

// The numbers of the methods against references outside the library: the
// quad-precision evaluation of the distributions' integrals in their tests,
// R, and the formulas written out here. The data are those the command
// line's tests give tukey as files, and the level is its --alpha 5, checked
// as every front end checks it.
namespace {

using Statistics::Analysis;
using Statistics::AnalysisRequest;
using Statistics::DataSet;
using Statistics::Method;
using Statistics::PairComparison;

Statistics::Summaries SummariesOf(const std::vector<const char*>& labels, const std::vector<long double>& means,
                                  const std::vector<std::int32_t>& sizes, long double mswg) {
  Statistics::Summaries summaries{{}, mswg};
  for (std::size_t g = 0; g < labels.size(); ++g) summaries.groups.Add(labels[g], means[g], sizes[g]);
  return summaries;
}

// Groups A, B, C with means 10.2, 12.5, 15.1, sizes 5, 5, 4, MSWG 2.5: the
// workbench's worked example.
Statistics::Summaries WorkedExample() { return SummariesOf({"A", "B", "C"}, {10.2L, 12.5L, 15.1L}, {5, 5, 4}, 2.5L); }

// A: 10.1, 11.3, 9.8; B: 12.0, 13.4; C: 15.2, 14.8, 15.9, 16.1.
Statistics::Observations RawExample() {
  return {{"A", "B", "C"}, {{10.1L, 11.3L, 9.8L}, {12.0L, 13.4L}, {15.2L, 14.8L, 15.9L, 16.1L}}};
}

// R's PlantGrowth, a control and two treatments of ten plants, and a set of
// very unequal sizes: a control of 20 against groups of 3, 3 and 15.
Statistics::Observations PlantGrowth() {
  return {{"ctrl", "trt1", "trt2"},
          {{4.17L, 5.58L, 5.18L, 6.11L, 4.5L, 4.61L, 5.17L, 4.53L, 5.33L, 5.14L},
           {4.81L, 4.17L, 4.41L, 3.59L, 5.87L, 3.83L, 6.03L, 4.89L, 4.32L, 4.69L},
           {6.31L, 5.12L, 5.54L, 5.5L, 5.37L, 5.29L, 4.92L, 6.15L, 5.8L, 5.26L}}};
}

Statistics::Observations UnequalSizes() {
  return {{"ctl", "A", "B", "C"},
          {{49.0L, 52.0L, 49.1L, 48.7L, 46.3L, 49.1L, 54.4L, 51.7L, 54.1L, 51.0L,
            51.6L, 50.7L, 43.3L, 53.4L, 52.0L, 52.0L, 43.2L, 43.0L, 46.4L, 48.1L},
           {56.2L, 54.8L, 57.1L},
           {44.4L, 48.2L, 48.6L},
           {50.9L, 60.4L, 55.7L, 58.3L, 51.0L, 50.5L, 52.1L, 53.1L, 56.0L, 54.5L, 51.7L, 49.7L, 51.4L, 58.4L, 50.3L}}};
}

// The analysis at --alpha 5, complete, as every output but the report has it.
Analysis Analyzed(const DataSet& data, Method method,
                  Statistics::Alternative alternative = Statistics::Alternative::TwoSided) {
  AnalysisRequest request;
  request.method = method;
  request.alpha = Statistics::CheckedLevel("5", data);
  request.alternative = alternative;
  return Statistics::Analyze(data, request);
}

// The worked example: the same decisions as the report, and the adjusted
// p-values of its three pairs (statistics 3.2527, 6.5333, 3.4667; a = 3,
// nu = 11) from the quad-precision evaluation of the range's integrals in
// the distribution's tests, which shares no code with the direct tail.
TEST(MethodReferences, WorkedExampleAgainstTheQuadPrecisionTail) {
  const Statistics::Summaries summaries = WorkedExample();
  const Analysis analysis = Analyzed(DataSet(summaries), Method::TukeyKramer);
  const std::vector<PairComparison>& pairs = analysis.comparisons.pairs;
  ASSERT_EQ(pairs.size(), 3u);
  const double quadP[3] = {0.097839973978846272, 0.0019596174897708028, 0.076165612960762871};
  const bool decisions[3] = {false, true, false};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(pairs[k].adjustedP.has_value()) << k;
    EXPECT_NEAR(*pairs[k].adjustedP, quadP[k], 1e-10 * quadP[k]) << k;
    EXPECT_EQ(pairs[k].significant, decisions[k]) << k;
  }
  ASSERT_TRUE(pairs[1].statistic.has_value());
  EXPECT_NEAR(*pairs[1].statistic, 4.9 / std::sqrt(1.25 * (0.2 + 0.25)), 1e-14);
}

// Games-Howell on a small unbalanced set whose variances differ by a factor
// of 100; two pairs have fewer than three degrees of freedom. Difference,
// standard error and nu come from the formulas here; the p-values from the
// quad-precision evaluation of the range's integrals (the distribution's
// tests); each interval's q must give back alpha through the direct tail.
TEST(MethodReferences, GamesHowellFromTheFormulas) {
  const std::vector<std::vector<long double>> data = {
      {10.1L, 11.3L, 9.8L, 10.6L}, {12.0L, 19.4L, 8.0L}, {15.2L, 14.8L, 15.9L, 16.1L, 15.5L}};
  const Statistics::Observations observations{{"A", "B", "C"}, data};
  const Analysis analysis = Analyzed(DataSet(observations), Method::GamesHowell);
  const std::vector<PairComparison>& result = analysis.comparisons.pairs;
  ASSERT_EQ(result.size(), 3u);

  const auto meanOf = [](const std::vector<long double>& x) {
    long double sum = 0;
    for (long double v : x) sum += v;
    return sum / x.size();
  };
  const auto spreadOf = [&](const std::vector<long double>& x) {  // s^2 / n
    long double ss = 0;
    for (long double v : x) ss += (v - meanOf(x)) * (v - meanOf(x));
    return ss / (x.size() - 1) / x.size();
  };
  const double quadP[3] = {0.7391179771530556, 5.4315345382457367e-05, 0.78403039187357005};
  const bool decisions[3] = {false, true, false};
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int k = 0; k < 3; ++k) {
    const PairComparison& pair = result[k];
    ASSERT_EQ(pair.i, pairs[k][0] + 1);
    ASSERT_EQ(pair.j, pairs[k][1] + 1);
    ASSERT_TRUE(pair.statistic && pair.adjustedP && pair.df) << k;
    const auto& x = data[pairs[k][0]];
    const auto& y = data[pairs[k][1]];
    const double d = static_cast<double>(meanOf(x) - meanOf(y));
    const long double vx = spreadOf(x), vy = spreadOf(y);
    const double se = static_cast<double>(std::sqrt((vx + vy) / 2));
    const double nu =
        static_cast<double>((vx + vy) * (vx + vy) / (vx * vx / (x.size() - 1) + vy * vy / (y.size() - 1)));
    EXPECT_NEAR(static_cast<double>(pair.difference), d, 1e-13);
    EXPECT_NEAR(*pair.statistic, std::fabs(d) / se, 1e-12);
    EXPECT_NEAR(*pair.df, nu, 1e-12 * nu);
    if (k != 1) {
      EXPECT_LT(nu, 3);
    }
    EXPECT_NEAR(*pair.adjustedP, quadP[k], 1e-10 * quadP[k]) << k;
    EXPECT_EQ(pair.significant, decisions[k]) << k;
    const double q = (static_cast<double>(pair.upper) - d) / se;
    EXPECT_NEAR((d - static_cast<double>(pair.lower)) / se, q, 1e-12);
    EXPECT_NEAR(StudentizedRange::UpperTail(q, 3, nu), 0.05, 1e-10);
  }
}

// The raw example beside R 4.2.2: TukeyHSD(aov(y ~ g)) at 95 %, whose
// differences are Mean(j) - Mean(i). R's ptukey is good to about 1e-9
// absolute (it is 6.6e-10 off the quad-precision value for C-A), and its
// qtukey, which sets the interval, to about four decimals of q.
TEST(MethodReferences, RawExampleAgreesWithRsTukeyHSD) {
  const Statistics::Observations observations = RawExample();
  const Analysis analysis = Analyzed(DataSet(observations), Method::TukeyKramer);
  const std::vector<PairComparison>& pairs = analysis.comparisons.pairs;
  ASSERT_EQ(pairs.size(), 3u);
  struct RRow {
    double diff, lwr, upr, p;
  };
  const RRow r[3] = {{2.2999999999999989, 0.21021702811849607, 4.3897829718815018, 0.03437674163098369817},
                     {5.0999999999999996, 3.35156212329516201, 6.8484378767048373, 0.00026704922555276234},
                     {2.8000000000000007, 0.81745779802565255, 4.7825422019743487, 0.01163395137066336460}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(pairs[k].adjustedP.has_value()) << k;
    EXPECT_NEAR(static_cast<double>(pairs[k].difference), -r[k].diff, 1e-12) << k;
    EXPECT_NEAR(static_cast<double>(pairs[k].lower), -r[k].upr, 1e-4) << k;
    EXPECT_NEAR(static_cast<double>(pairs[k].upper), -r[k].lwr, 1e-4) << k;
    EXPECT_NEAR(*pairs[k].adjustedP, r[k].p, 1e-9) << k;
    EXPECT_TRUE(pairs[k].significant) << k;
  }
}

// Whether two analyses' pairs are the same numbers, bit for bit.
void ExpectSamePairs(const std::vector<PairComparison>& a, const std::vector<PairComparison>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].i, b[k].i);
    EXPECT_EQ(a[k].j, b[k].j);
    EXPECT_EQ(a[k].difference, b[k].difference) << k;
    EXPECT_EQ(a[k].lower, b[k].lower) << k;
    EXPECT_EQ(a[k].upper, b[k].upper) << k;
    EXPECT_EQ(a[k].statistic, b[k].statistic) << k;
    EXPECT_EQ(a[k].adjustedP, b[k].adjustedP) << k;
    EXPECT_EQ(a[k].significant, b[k].significant) << k;
  }
}

// Dunnett's comparisons with the first group, for each alternative, against
// the quad-precision evaluation of the integral in the distribution's tests
// (its critical value by a secant on that tail): every p-value of a
// statistic on the tested side, and the critical value, to 1e-9. A p-value
// of a statistic on the other side is one minus the chance that every
// comparison lies beyond it, which R's mvtnorm::pmvt gives (to 1e-15 for two
// comparisons, 4e-9 for three). Each run gives the same numbers.
TEST(MethodReferences, DunnettAgreesWithTheQuadPrecisionEvaluation) {
  using Statistics::Alternative;
  struct Case {
    Statistics::Observations data;
    Alternative alternative;
    const char* name;
    double critical;
    std::vector<double> p;
    double tolerance;  // of the other side's p-values
  };
  const Case cases[] = {
      {PlantGrowth(),
       Alternative::TwoSided,
       "two-sided",
       2.3334115469284611,
       {0.32269568576878121, 0.15348586151512409},
       0},
      {PlantGrowth(),
       Alternative::Greater,
       "greater",
       1.9974198054082277,
       {0.967951250673200, 0.076840169414603651},
       1e-12},
      {PlantGrowth(), Alternative::Less, "less", 1.9974198054082277, {0.16233913072750192, 0.989158494351920}, 1e-12},
      {UnequalSizes(),
       Alternative::TwoSided,
       "two-sided",
       2.4885891066531887,
       {0.0086627830136477629, 0.56983169806364619, 0.0024798628415564873},
       0},
      {UnequalSizes(),
       Alternative::Greater,
       "greater",
       2.1826835967541371,
       {0.0043345597574376249, 0.992232952223, 0.0012402686943009347},
       1e-8},
      {UnequalSizes(),
       Alternative::Less,
       "less",
       2.1826835967541371,
       {0.999998633008, 0.30924856694406161, 0.999999841061},
       1e-8},
  };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (const Case& c : cases) {
    const DataSet data(c.data);
    const Analysis analysis = Analyzed(data, Method::Dunnett, c.alternative);
    ExpectSamePairs(Analyzed(data, Method::Dunnett, c.alternative).comparisons.pairs, analysis.comparisons.pairs);
    const std::vector<PairComparison>& pairs = analysis.comparisons.pairs;
    ASSERT_EQ(pairs.size(), c.p.size());
    const std::string name = std::string(c.name) + " " + c.data.labels[0];
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      ASSERT_TRUE(pairs[k].statistic && pairs[k].adjustedP) << name << " " << k;
      const double t = *pairs[k].statistic;
      const bool tested = c.alternative == Alternative::TwoSided || (c.alternative == Alternative::Greater) == (t > 0);
      EXPECT_NEAR(*pairs[k].adjustedP, c.p[k], tested ? 1e-9 * c.p[k] : c.tolerance) << name << " " << k;
      EXPECT_EQ(pairs[k].j, 1);
      EXPECT_EQ(pairs[k].i, static_cast<std::int32_t>(k + 2));
      // The critical value from the interval's closed end: d -+ c d / t.
      const double diff = static_cast<double>(pairs[k].difference);
      const double closed = static_cast<double>(c.alternative == Alternative::Less ? pairs[k].upper : pairs[k].lower);
      EXPECT_NEAR(std::fabs(closed - diff) * std::fabs(t / diff), c.critical, 1e-9 * c.critical) << name;
      if (c.alternative == Alternative::Greater) {
        EXPECT_EQ(static_cast<double>(pairs[k].upper), kInf);
      } else if (c.alternative == Alternative::Less) {
        EXPECT_EQ(static_cast<double>(pairs[k].lower), -kInf);
      }
    }
  }
}

}  // namespace
