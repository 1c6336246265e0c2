#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_t.hpp>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Analysis.h"
#include "EffectReferences.h"
#include "EffectSizes.h"
#include "OneWay.h"

namespace {

using Statistics::Analysis;
using Statistics::AnalysisRequest;
using Statistics::DataSet;
using Statistics::Method;

Statistics::Observations ObservationsOf(const std::vector<EffectReferences::Group>& groups) {
  Statistics::Observations observations;
  for (const EffectReferences::Group& group : groups) {
    observations.labels.push_back(group.label);
    observations.observations.emplace_back(group.values.begin(), group.values.end());
  }
  return observations;
}

std::vector<Statistics::PairComparison> PairsOf(const Statistics::Observations& observations, Method method) {
  AnalysisRequest request;
  request.method = method;
  return Statistics::Analyze(DataSet(observations), request).comparisons.pairs;
}

void ExpectClose(double ours, double reference, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(ours - reference), tolerance * std::fmax(1.0, std::fabs(reference)))
      << what << ": " << ours << " vs " << reference;
}

constexpr double kEffectsizeRoots = 1e-2;

class EffectsAgainstR : public ::testing::TestWithParam<EffectReferences::DataSet> {};

// Each pair's Hedges' g (the pooled SD's for Tukey-Kramer, the average
// variance's for Games-Howell) to 1e-9 of effectsize::hedges_g, and its
// interval to 1e-10 of the inversion of base R's noncentral pt by uniroot,
// an implementation that shares nothing with ours. effectsize's own
// intervals agree to 1e-6 but for two pairs of chickwts (horsebean and
// meatmeal, linseed and sunflower), where its root finding stops 4e-4 and
// 5e-3 short while base R's pt and ours agree to 1e-10; they are held to 1e-2.
// The rank-biserial correlation of Steel-Dwass's pairs and its interval to
// 1e-9.
TEST_P(EffectsAgainstR, EveryPair) {
  const EffectReferences::DataSet& set = GetParam();
  const Statistics::Observations observations = ObservationsOf(set.groups);
  const auto pooled = PairsOf(observations, Method::TukeyKramer);
  const auto average = PairsOf(observations, Method::GamesHowell);
  const auto ranks = PairsOf(observations, Method::SteelDwass);
  ASSERT_EQ(pooled.size(), set.pairs.size());
  for (std::size_t k = 0; k < set.pairs.size(); ++k) {
    const EffectReferences::Pair& r = set.pairs[k];
    const std::string pair = std::string(set.name) + " " + std::to_string(r.i) + "-" + std::to_string(r.j);
    ASSERT_TRUE(pooled[k].effect && average[k].effect && ranks[k].effect) << pair;
    ExpectClose(pooled[k].effect->value, r.g, 1e-9, pair + " g");
    ExpectClose(pooled[k].effect->lower, r.gLower, kEffectsizeRoots, pair + " g lower");
    ExpectClose(pooled[k].effect->upper, r.gUpper, kEffectsizeRoots, pair + " g upper");
    ExpectClose(pooled[k].effect->lower, r.gLowerExact, 1e-10, pair + " g lower, exact");
    ExpectClose(pooled[k].effect->upper, r.gUpperExact, 1e-10, pair + " g upper, exact");
    ExpectClose(average[k].effect->value, r.gAverage, 1e-9, pair + " average g");
    ExpectClose(average[k].effect->lower, r.gAverageLower, kEffectsizeRoots, pair + " average g lower");
    ExpectClose(average[k].effect->upper, r.gAverageUpper, kEffectsizeRoots, pair + " average g upper");
    ExpectClose(average[k].effect->lower, r.gAverageLowerExact, 1e-10, pair + " average g lower, exact");
    ExpectClose(average[k].effect->upper, r.gAverageUpperExact, 1e-10, pair + " average g upper, exact");
    ExpectClose(ranks[k].effect->value, r.r, 1e-9, pair + " r");
    ExpectClose(ranks[k].effect->lower, r.rLower, 1e-9, pair + " r lower");
    ExpectClose(ranks[k].effect->upper, r.rUpper, 1e-9, pair + " r upper");
  }
}

// The analysis of variance's eta^2 and omega^2 and their two-sided
// intervals to 1e-6 of effectsize (its optim() stops there) and to 1e-10 of
// base R's noncentral pf inverted by uniroot; sleep's F is below its upper
// 2.5 % point, so its lower ends are 0.
TEST_P(EffectsAgainstR, VarianceExplained) {
  const EffectReferences::DataSet& set = GetParam();
  const EffectReferences::Anova& r = set.anova;
  const Statistics::AnovaTable t = Statistics::OneWayFromObservations(ObservationsOf(set.groups), 0.05L).anova;
  ASSERT_TRUE(t.etaSquared && t.omegaSquared && t.etaSquaredInterval && t.omegaSquaredInterval);
  const std::string name = set.name;
  ExpectClose(*t.etaSquared, r.eta, 1e-12, name + " eta");
  ExpectClose(*t.omegaSquared, r.omega, 1e-12, name + " omega");
  const std::vector<std::tuple<double, double, double, const char*>> ends = {
      {t.etaSquaredInterval->lower, r.etaLower, r.etaLowerExact, "eta lower"},
      {t.etaSquaredInterval->upper, r.etaUpper, r.etaUpperExact, "eta upper"},
      {t.omegaSquaredInterval->lower, r.omegaLower, r.omegaLowerExact, "omega lower"},
      {t.omegaSquaredInterval->upper, r.omegaUpper, r.omegaUpperExact, "omega upper"}};
  for (const auto& [ours, effectsize, exact, what] : ends) {
    ExpectClose(ours, effectsize, 1e-6, name + " " + what);
    ExpectClose(ours, exact, 1e-10, name + " " + what + ", exact");
  }
}

INSTANTIATE_TEST_SUITE_P(DataSets, EffectsAgainstR, ::testing::ValuesIn(EffectReferences::DataSets()),
                         [](const ::testing::TestParamInfo<EffectReferences::DataSet>& info) {
                           return info.param.name;
                         });

// Hedges' g of one pair with its interval from the pair's own inversion, as
// the analysis gives a few pairs theirs.
Statistics::Effect OwnInversion(std::int32_t ni, std::int32_t nj, Extended meanI, Extended meanJ, Extended varianceI,
                                Extended varianceJ, bool pooled) {
  const Statistics::HedgesPair pair = Statistics::HedgesPairOf(ni, nj, meanI, meanJ, varianceI, varianceJ, pooled);
  return Statistics::HedgesFrom(pair, Statistics::NoncentralityAt(pair.t, pair.nu, Statistics::kLowerEndP),
                                Statistics::NoncentralityAt(pair.t, pair.nu, Statistics::kUpperEndP));
}

// g is signed like the difference, and its interval holds it.
TEST(HedgesG, SignedLikeTheDifferenceAndInsideItsInterval) {
  for (const bool pooled : {true, false}) {
    const Statistics::Effect up = OwnInversion(8, 11, 12.5L, 10.0L, 4.0L, 9.0L, pooled);
    const Statistics::Effect down = OwnInversion(11, 8, 10.0L, 12.5L, 9.0L, 4.0L, pooled);
    EXPECT_GT(up.value, 0);
    EXPECT_DOUBLE_EQ(down.value, -up.value);
    EXPECT_DOUBLE_EQ(down.lower, -up.upper);
    EXPECT_LT(up.lower, up.value);
    EXPECT_GT(up.upper, up.value);
  }
}

// Many pairs take their intervals from a fit in t and 1 / nu: every end as
// exact as the pair's own inversion, for the pooled SD (nu from the sizes,
// which differ here) and for the average variance (Welch's nu, a different
// one for every pair).
TEST(HedgesG, ManyPairsAsExactAsEachPairsOwn) {
  Statistics::Observations observations;
  for (int g = 0; g < 64; ++g) {
    observations.labels.push_back("g" + std::to_string(g));
    std::vector<Extended> values;
    for (int k = 0; k < 4 + g % 5; ++k) values.push_back(0.2L * g + (1 + g % 3) * std::sin(5.0L * g + k));
    observations.observations.push_back(values);
  }
  const Statistics::GroupTable groups = Statistics::GroupMeans(observations);
  const std::vector<Extended> variances = Statistics::SampleVariances(observations, groups);
  for (const Method method : {Method::TukeyKramer, Method::GamesHowell}) {
    const auto pairs = PairsOf(observations, method);
    ASSERT_GT(pairs.size(), 2000u);
    for (const Statistics::PairComparison& pair : pairs) {
      const Statistics::Effect exact =
          OwnInversion(groups.Size(pair.i), groups.Size(pair.j), groups.Mean(pair.i), groups.Mean(pair.j),
                       variances[pair.i - 1], variances[pair.j - 1], method == Method::TukeyKramer);
      ExpectClose(pair.effect->value, exact.value, 1e-14, "g");
      ExpectClose(pair.effect->lower, exact.lower, 1e-11, "lower");
      ExpectClose(pair.effect->upper, exact.upper, 1e-11, "upper");
    }
  }
}

// Summaries without SDs give no effect size; with them, Hedges' g.
TEST(HedgesG, NeedsEachGroupsSpread) {
  Statistics::GroupTable groups;
  groups.Add("A", 10, 5);
  groups.Add("B", 12, 6);
  AnalysisRequest request;
  Statistics::Summaries summaries{groups, 4};
  EXPECT_FALSE(Statistics::Analyze(DataSet(summaries), request).comparisons.pairs[0].effect);
  summaries.sds = {2, 2};
  const auto effect = Statistics::Analyze(DataSet(summaries), request).comparisons.pairs[0].effect;
  ASSERT_TRUE(effect);
  // d = -2 / 2 = -1, J(9) = 0.9145...
  EXPECT_NEAR(effect->value, -1 * std::exp(std::lgamma(4.5) - std::log(std::sqrt(4.5)) - std::lgamma(4.0)), 1e-14);
}

// The noncentral t as one integral over its normal numerator, against
// Boost's series where that reaches, on either side of 0 and for small and
// large degrees of freedom: two ways of summing the same distribution.
TEST(NoncentralT, TheIntegralIsBoostsSeries) {
  const double cases[][3] = {{5, 4, 3},  {1000, 4, 800}, {-3, 10, -2}, {2, 1.5, 0.5}, {0.5, 30, 2},
                             {-1, 3, 1}, {40, 2, 10},    {3, 100, 3},  {1e4, 1, 300}, {-0.2, 7, 0.4}};
  for (const auto& c : cases) {
    const double series = boost::math::cdf(boost::math::non_central_t_distribution<double>(c[1], c[2]), c[0]);
    EXPECT_NEAR(Statistics::NoncentralTCdfByIntegral(c[0], c[1], c[2]), series, 1e-14 * series)
        << "t " << c[0] << " nu " << c[1] << " lambda " << c[2];
  }
  // Beyond t = 1000 the integral takes over from the series, which loses
  // digits there: mpmath's integral at 40 digits gives 0.633925041901470504
  // for t = 1e4, nu = 4, lambda = 8000, where Boost's series gives
  // 0.633925037627603.
  EXPECT_NEAR(Statistics::NoncentralTCdfByIntegral(1e4, 4, 8000), 0.633925041901470504, 2e-16);
}

// Groups a hundred thousand SDs apart give a t beyond Boost's series
// (calibration standards, technical replicates): the interval comes from the
// integral. As t grows, P(T <= t) tends to P(S >= lambda / t), so lambda / t
// tends to sqrt(chi2_nu quantile(1 - p) / nu), with an error of order 1 / t.
// eta^2's interval for the F of such groups is absent.
TEST(HedgesG, IntervalBeyondTheSeriesFromTheIntegral) {
  for (const double nu : {1.0, 4.0, 100.0}) {
    const double t = 1e9;
    for (const double p : {Statistics::kLowerEndP, Statistics::kUpperEndP}) {
      const double limit =
          t * std::sqrt(boost::math::quantile(boost::math::chi_squared_distribution<double>(nu), 1 - p) / nu);
      EXPECT_NEAR(Statistics::NoncentralityAt(t, nu, p), limit, 1e-6 * limit) << "nu " << nu << " p " << p;
    }
  }
  const Statistics::Effect far = OwnInversion(3, 3, 100000.01L, 1.01L, 1e-4L, 1e-4L, true);
  EXPECT_NEAR(far.value, 99999 / 0.01 * 0.7978845608, 1e-3 * 99999 / 0.01);
  EXPECT_LT(far.lower, far.value);
  EXPECT_GT(far.upper, far.value);
  const Statistics::Effect eta = Statistics::EtaSquaredOf(1e14, 2, 6);
  EXPECT_NEAR(eta.value, 1, 1e-12);
  EXPECT_TRUE(std::isnan(eta.lower) && std::isnan(eta.upper));
}

}  // namespace
