/*
 * Checks the Shapiro-Wilk and Bartlett tests against reference values from R, and checks the
 * reason given when no result can be had. A result carries either a value or a missing reason, so
 * the tests assert the value before they read from it. Shapiro-Wilk takes the raw observations of
 * a group, or the residuals pooled over all groups; Bartlett takes only sizes and variances, which
 * the helpers here derive from the same two data sets.
 */
#include "Assumptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Statistics::Missing;

struct Group {
  std::string label;
  std::vector<double> values;
};

// R's data sets chickwts (weight by feed) and PlantGrowth (weight by group).
const std::vector<Group> kChickwts = {
    {"casein", {368, 390, 379, 260, 404, 318, 352, 359, 216, 222, 283, 332}},
    {"horsebean", {179, 160, 136, 227, 217, 168, 108, 124, 143, 140}},
    {"linseed", {309, 229, 181, 141, 260, 203, 148, 169, 213, 257, 244, 271}},
    {"meatmeal", {325, 257, 303, 315, 380, 153, 263, 242, 206, 344, 258}},
    {"soybean", {243, 230, 248, 327, 329, 250, 193, 271, 316, 267, 199, 171, 158, 248}},
    {"sunflower", {423, 340, 392, 339, 341, 226, 320, 295, 334, 322, 297, 318}},
};
// Ten observations in each group, where the groups of kChickwts run from 10 to 14, so Bartlett is
// checked with equal and with unequal sizes.
const std::vector<Group> kPlantGrowth = {
    {"ctrl", {4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14}},
    {"trt1", {4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69}},
    {"trt2", {6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26}},
};

// The 0.0 makes std::accumulate sum in double; an integer 0 would truncate every partial sum. An
// empty vector gives NaN.
double Mean(const std::vector<double>& x) { return std::accumulate(x.begin(), x.end(), 0.0) / x.size(); }

// The sample variance, with divisor n - 1: {1, 2, 3} has mean 2 and ss 2, so 2 / 2 = 1. It needs
// at least two values, as a single one gives 0 / 0.
double Variance(const std::vector<double>& x) {
  const double mean = Mean(x);
  double ss = 0;
  for (double v : x) ss += (v - mean) * (v - mean);
  return ss / (x.size() - 1);
}

// The residuals of the one-way model: each observation less its group's mean.
std::vector<double> Residuals(const std::vector<Group>& groups) {
  std::vector<double> residuals;
  for (const Group& g : groups) {
    // Each group's own mean, not the grand mean, or differences between groups would pass for a
    // lack of normality. The mean of ctrl is 5.032, so its first value, 4.17, leaves -0.862.
    const double mean = Mean(g.values);
    for (double v : g.values) residuals.push_back(v - mean);
  }
  return residuals;
}

// Within 1e-8 relative of R's shapiro.test (R 4.2), which implements the
// same papers; its values are printed with 17 digits.
void ExpectNear(double actual, double expected, const std::string& what) {
  // The tolerance scales with the expected value, so a p near 0.002 is held to about 2e-11. An
  // expected value of 0 would allow no deviation at all.
  EXPECT_NEAR(actual, expected, 1e-8 * std::fabs(expected)) << what;
}

struct Reference {
  const char* name;
  double w, p;
};

TEST(ShapiroWilk, AgreesWithRForEachGroupAndTheResiduals) {
  // In the order of the groups in kChickwts: check pairs them by index, and the name serves only
  // the failure messages. A group added there needs its entry here at the same position.
  const Reference chickwts[] = {
      {"casein", 0.91662568818427614, 0.259184144181969},    {"horsebean", 0.93758339227754028, 0.52644988544924698},
      {"linseed", 0.96931284120061467, 0.90347338009699862}, {"meatmeal", 0.97913808080876996, 0.96117950886243597},
      {"soybean", 0.94640285529556489, 0.50637676192137626}, {"sunflower", 0.92808839227006124, 0.36029036930694958}};
  const Reference plantGrowth[] = {{"ctrl", 0.95668149041173489, 0.74747344382962133},
                                   {"trt1", 0.93041069351503658, 0.45194396031826045},
                                   {"trt2", 0.94100519724201981, 0.56425189477199533}};
  // An ASSERT inside the lambda returns from the lambda alone, so a missing value in one data set
  // still lets the other be checked.
  const auto check = [](const std::vector<Group>& groups, const Reference* references, const Reference& residuals) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const auto test = Statistics::ShapiroWilkOf(groups[g].values);
      ASSERT_TRUE(test.value) << references[g].name;
      ExpectNear(test.value->w, references[g].w, std::string(references[g].name) + " W");
      ExpectNear(test.value->p, references[g].p, std::string(references[g].name) + " p");
    }
    const auto test = Statistics::ShapiroWilkOf(Residuals(groups));
    ASSERT_TRUE(test.value) << residuals.name;
    ExpectNear(test.value->w, residuals.w, std::string(residuals.name) + " W");
    ExpectNear(test.value->p, residuals.p, std::string(residuals.name) + " p");
  };
  check(kChickwts, chickwts, {"chickwts residuals", 0.9861643713916014, 0.62722332740550835});
  check(kPlantGrowth, plantGrowth, {"PlantGrowth residuals", 0.96606811887418476, 0.43789859550620958});
}

// Each branch of the approximations: 3 observations (exact p), 4 and 5 (one
// coefficient fitted), 6 to 11 (the transformed statistic) and from 12
// (ln n), on samples R drew from an exponential distribution (set.seed(n);
// rexp(n)), down to p near 1e-4.
TEST(ShapiroWilk, AgreesWithRAcrossTheSampleSizes) {
  struct Case {
    std::vector<double> x;
    double w, p;
  };
  // The sizes are 3, 4, 5, 6, 11 and 12, which puts a sample on both sides of each change of
  // branch. The values are in no sorted order, so the function has to cope with that itself.
  const Case cases[] = {
      {{1.730626571839476, 0.61503279814496636, 1.2329165860590461}, 0.99614690624957758, 0.88137247847869382},
      {{0.17160061001777649, 4.303944933907462, 0.86810562848569173, 0.80264701224387902},
       0.77354534029840216,
       0.062623498167037814},
      {{1.9880099817270283, 0.37043719133362174, 0.072537941122892038, 0.40211491845548153, 0.055919968523085117},
       0.71795439375362313,
       0.014621008893133815},
      {{0.21253659529611468, 0.18323489033665391, 0.61496677808463573, 0.35326144506667967, 2.1110702658674483,
        0.28714553033933043},
       0.66809091082260652,
       0.0028004768683821085},
      {{0.80214635744215268, 6.9929766464502832, 0.02121674595400691, 4.2037226196399695, 2.4633758010945086,
        0.85304721720041055, 0.085406962543174925, 1.2830444511623778, 0.46797498548403382, 0.1473714429885149,
        0.80242893758673639},
       0.74888274178859171,
       0.0020099883921087438},
      {{2.189216194548345, 0.63555039744824171, 0.11738317416422241, 2.8572486413825042, 1.816574394618893,
        0.28333073109388351, 3.9299114847317944, 4.2244608884019383, 1.2639359691691521, 0.62776111857965589,
        1.1981410020542267, 1.2163959154439095},
       0.90158721040222933,
       0.16627901686874283},
  };
  for (const Case& c : cases) {
    const auto test = Statistics::ShapiroWilkOf(c.x);
    ASSERT_TRUE(test.value) << c.x.size();
    ExpectNear(test.value->w, c.w, "n = " + std::to_string(c.x.size()) + " W");
    ExpectNear(test.value->p, c.p, "n = " + std::to_string(c.x.size()) + " p");
  }
}

TEST(ShapiroWilk, AbsentWhereTheApproximationsDoNotReach) {
  EXPECT_EQ(Statistics::ShapiroWilkOf({1, 2}).missing, Missing::TooFewObservations);
  EXPECT_EQ(Statistics::ShapiroWilkOf({5, 5, 5, 5}).missing, Missing::AllEqual);
  // Distinct values, so that size alone can be the reason: 5001 is refused, and 5000, after the
  // pop_back, is accepted.
  std::vector<double> many(5001);
  std::iota(many.begin(), many.end(), 0.0);
  EXPECT_EQ(Statistics::ShapiroWilkOf(many).missing, Missing::TooManyObservations);
  many.pop_back();
  EXPECT_TRUE(Statistics::ShapiroWilkOf(many).value);
}

TEST(Bartlett, AgreesWithR) {
  struct Case {
    const std::vector<Group>* groups;
    double k2, df, p;
  };
  // The degrees of freedom are the number of groups less one: 6 - 1 = 5 and 3 - 1 = 2.
  const Case cases[] = {{&kChickwts, 3.2596890844321562, 5, 0.66001868981224288},
                        {&kPlantGrowth, 2.8785737872360935, 2, 0.23709677363455817}};
  for (const Case& c : cases) {
    // Parallel vectors: entry g of both belongs to the same group.
    std::vector<std::int32_t> sizes;
    std::vector<double> variances;
    for (const Group& g : *c.groups) {
      sizes.push_back(static_cast<std::int32_t>(g.values.size()));
      variances.push_back(Variance(g.values));
    }
    const auto test = Statistics::BartlettOf(sizes, variances);
    ASSERT_TRUE(test.value);
    ExpectNear(test.value->statistic, c.k2, "K2");
    EXPECT_EQ(test.value->df, c.df);
    ExpectNear(test.value->p, c.p, "p");
  }
}

TEST(Bartlett, AbsentForAGroupOfOneOrWithoutSpread) {
  // The second group has both a single observation and zero variance, so this also fixes which
  // reason wins: the size. With 4 observations in the next call, only the lack of spread remains.
  EXPECT_EQ(Statistics::BartlettOf({3, 1}, {1.0, 0.0}).missing, Missing::TooFewObservations);
  EXPECT_EQ(Statistics::BartlettOf({3, 4}, {1.0, 0.0}).missing, Missing::NoSpreadWithin);
  // The pooled variance is 2 as well, so the statistic's logarithms cancel, 12 ln 2 - 3 * 4 ln 2 =
  // 0, and p must be exactly 1.
  const auto equal = Statistics::BartlettOf({5, 5, 5}, {2.0, 2.0, 2.0});
  ASSERT_TRUE(equal.value);
  EXPECT_EQ(equal.value->p, 1.0);
}

}  // namespace
