/*
 * Holds the one-way analysis to a table of reference numbers, then to small made-up inputs whose
 * results must be absent or refused. Raw groups pass through ObservationsOf into
 * OneWayFromObservations, while the reference means, sizes and SDs enter through
 * OneWayFromSummaries, so both ways in answer to the same numbers. ExpectClose compares one
 * number, and ExpectTest uses it for an F test with its degrees of freedom and p. The table is
 * constant and each test builds its own analyses, so no test depends on another having run.
 */
#include "OneWay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Errors.h"

// The one-way analysis against R 4.2: summary(aov(y ~ g)), oneway.test(var.equal
// = FALSE), car::leveneTest(center = mean) and (center = median), and the
// descriptives from mean, sd and qt; each number to 1e-9 relative.
namespace {

using Statistics::Missing;

struct Group {
  const char* label;
  std::vector<double> values;
};
// se is sd / sqrt(n), and the limits are mean -/+ qt(0.975, n - 1) * se, from the group's own sd
// and not a pooled one. For ctrl, 0.58309 / sqrt(10) = 0.18439; times 2.26216 that is 0.41712, so
// lower is 5.032 - 0.41712 = 4.61488. The 95% level goes with the 0.05L passed to the analysis.
struct Descriptives {
  int n;
  double mean, sd, se, lower, upper;
};
// eta is ssBetween over the total; omega is (ssBetween - dfBetween * MSW) / (total + MSW), where
// MSW = ssWithin / dfWithin. For PlantGrowth MSW is 10.49209 / 27 = 0.388596, so eta is 3.76634 /
// 14.25843 = 0.26415 and omega is 2.98915 / 14.64703 = 0.20408.
struct Table {
  double ssBetween, ssWithin;
  int dfBetween, dfWithin;
  double f, p, eta, omega;
};
// The degrees of freedom are doubles because Welch's second one is fractional: 17.128 for
// PlantGrowth, where the ANOVA has 27.
struct Test {
  double f, df1, df2, p;
};
// The descriptives must stand in the order of the groups, as they are matched by index. Two tests
// below take PlantGrowth as element 1, so a new set belongs at the end of the table.
struct DataSet {
  const char* name;
  std::vector<Group> groups;
  std::vector<Descriptives> descriptives;
  Table anova;
  Test welch, levene, brownForsythe;
};

// R's chickwts and PlantGrowth, and a set of very unequal sizes (a control
// of 20 against groups of 3, 3 and 15); R's numbers printed with 17 digits.
const DataSet kDataSets[] = {
    {
        "chickwts",
        {
            {"casein", {368, 390, 379, 260, 404, 318, 352, 359, 216, 222, 283, 332}},
            {"horsebean", {179, 160, 136, 227, 217, 168, 108, 124, 143, 140}},
            {"linseed", {309, 229, 181, 141, 260, 203, 148, 169, 213, 257, 244, 271}},
            {"meatmeal", {325, 257, 303, 315, 380, 153, 263, 242, 206, 344, 258}},
            {"soybean", {243, 230, 248, 327, 329, 250, 193, 271, 316, 267, 199, 171, 158, 248}},
            {"sunflower", {423, 340, 392, 339, 341, 226, 320, 295, 334, 322, 297, 318}},
        },
        {
            {12, 323.58333333333331, 64.433839688239104, 18.600447344463021, 282.64402475710426, 364.52264190956237},
            {10, 160.19999999999999, 38.625840515845809, 12.214563256848587, 132.56873823806819, 187.83126176193178},
            {12, 218.75, 52.235698347185732, 15.079147251027887, 185.561020673651, 251.938979326349},
            {11, 276.90909090909093, 64.900623333608351, 19.568274205251235, 233.30825888604983, 320.50992293213204},
            {14, 246.42857142857142, 54.129068382487837, 14.466602039466244, 215.17537781698783, 277.68176504015497},
            {12, 328.91666666666669, 48.836384225722774, 14.097849789484519, 297.88750849081021, 359.94582484252317},
        },
        {231129.16210292038, 195556.0209956709, 5, 65, 15.364799774712539, 5.9364198534713305e-10, 0.54168546567391562,
         0.50288466532257003},
        {19.661724360836939, 5, 29.952036386104158, 1.1770597160664911e-08},
        {0.98732901063136713, 5, 65, 0.4324101489826514},
        {0.74926389449374586, 5, 65, 0.5896095048009099},
    },
    {
        "PlantGrowth",
        {
            {"ctrl", {4.17, 5.58, 5.18, 6.11, 4.5, 4.61, 5.17, 4.53, 5.33, 5.14}},
            {"trt1", {4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69}},
            {"trt2", {6.31, 5.12, 5.54, 5.5, 5.37, 5.29, 4.92, 6.15, 5.8, 5.26}},
        },
        {
            {10, 5.032, 0.58309137839240566, 0.18438968397270916, 4.6148815556550389, 5.4491184443449612},
            {10, 4.6609999999999996, 0.79367569643470326, 0.25098229242540421, 4.0932386094543576, 5.2287613905456416},
            {10, 5.5259999999999998, 0.44257328332278606, 0.1399539606839017, 5.2094021453769335, 5.8425978546230661},
        },
        {3.7663399999999987, 10.492089999999997, 2, 27, 4.8460878623801351, 0.015909958325622937, 0.26414829683211966,
         0.20407884598997089},
        {5.1809724081131892, 2, 17.128418616644129, 0.017392821490170001},
        {1.2369629544697833, 2, 27, 0.30619492299144752},
        {1.11918569487039, 2, 27, 0.34122662412547378},
    },
    {
        "unequal",
        {
            {"ctl", {49,   52,   49.1, 48.7, 46.3, 49.1, 54.4, 51.7, 54.1, 51,
                     51.6, 50.7, 43.3, 53.4, 52,   52,   43.2, 43,   46.4, 48.1}},
            {"A", {56.2, 54.8, 57.1}},
            {"B", {44.4, 48.2, 48.6}},
            {"C", {50.9, 60.4, 55.7, 58.3, 51, 50.5, 52.1, 53.1, 56, 54.5, 51.7, 49.7, 51.4, 58.4, 50.3}},
        },
        {
            {20, 49.454999999999998, 3.5200889641867681, 0.78711582107684352, 47.807547652880821, 51.102452347119176},
            {3, 56.033333333333331, 1.1590225767142497, 0.66916199666282572, 53.154161641747422, 58.912505024919241},
            {3, 47.06666666666667, 2.3180451534284967, 1.3383239933256501, 41.308323283494857, 52.825010049838482},
            {15, 53.600000000000001, 3.4127910655565854, 0.88117886406574131, 51.710059302677266, 55.489940697322737},
        },
        {268.38741056910567, 411.92283333333347, 3, 37, 8.0357560425410632, 0.00030056221762273118, 0.39450737803030073,
         0.33985182030950412},
        {17.161496033560248, 3, 7.5617951584568264, 0.00096150099420216027},
        {1.4985719133369308, 3, 37, 0.23093265436086136},
        {1.1076226952962329, 3, 37, 0.35832614523152578},
    },
};

// Keeps the order of the groups, on which the matching by index rests. The iterator pair converts
// value by value, so the target's number type need not be double.
Statistics::Observations ObservationsOf(const std::vector<Group>& groups) {
  Statistics::Observations observations;
  for (const Group& group : groups) {
    observations.labels.push_back(group.label);
    observations.observations.emplace_back(group.values.begin(), group.values.end());
  }
  return observations;
}

// The tolerance shrinks with r, so a p of 5.9e-10 is held to about 6e-19; a reference of 0 would
// demand equality. A NaN is near nothing and fails, which is how the callers' value_or(NAN) turns
// an absent value into a failure.
void ExpectClose(double ours, double r, const std::string& what) { EXPECT_NEAR(ours, r, 1e-9 * std::fabs(r)) << what; }

// The assertion guards the dereferences below but leaves only this function: after an absent test
// the caller goes on with its next comparison.
void ExpectTest(const Statistics::Maybe<Statistics::FTest>& ours, const Test& r, const std::string& what) {
  ASSERT_TRUE(ours.value) << what;
  ExpectClose(ours.value->f, r.f, what + " F");
  ExpectClose(ours.value->df1, r.df1, what + " df1");
  ExpectClose(ours.value->df2, r.df2, what + " df2");
  ExpectClose(ours.value->p, r.p, what + " p");
}

TEST(OneWay, AgreesWithR) {
  for (const DataSet& set : kDataSets) {
    const std::string name = set.name;
    const Statistics::OneWayAnalysis ours = Statistics::OneWayFromObservations(ObservationsOf(set.groups), 0.05L);
    // The loop below indexes both lists by g, so a different count has to end the test here,
    // before any later data set.
    ASSERT_EQ(ours.groups.size(), set.descriptives.size()) << name;
    EXPECT_EQ(ours.descriptivesMissing, Missing::None);
    for (std::size_t g = 0; g < ours.groups.size(); ++g) {
      const Statistics::Descriptive& d = ours.groups[g];
      const Descriptives& r = set.descriptives[g];
      const std::string what = name + " group " + std::to_string(g + 1);
      EXPECT_EQ(d.n, r.n) << what;
      ExpectClose(d.mean, r.mean, what + " mean");
      ExpectClose(d.sd.value_or(NAN), r.sd, what + " sd");
      ExpectClose(d.se.value_or(NAN), r.se, what + " se");
      ExpectClose(d.ciLower.value_or(NAN), r.lower, what + " lower");
      ExpectClose(d.ciUpper.value_or(NAN), r.upper, what + " upper");
    }
    const Statistics::AnovaTable& t = ours.anova;
    ExpectClose(t.ssBetween, set.anova.ssBetween, name + " SS between");
    ExpectClose(t.ssWithin, set.anova.ssWithin, name + " SS within");
    ExpectClose(t.ssTotal, set.anova.ssBetween + set.anova.ssWithin, name + " SS total");
    EXPECT_EQ(t.dfBetween, set.anova.dfBetween) << name;
    EXPECT_EQ(t.dfWithin, set.anova.dfWithin) << name;
    EXPECT_EQ(t.dfTotal, set.anova.dfBetween + set.anova.dfWithin) << name;
    ExpectClose(t.msBetween, set.anova.ssBetween / set.anova.dfBetween, name + " MS between");
    ExpectClose(t.msWithin.value_or(NAN), set.anova.ssWithin / set.anova.dfWithin, name + " MS within");
    ExpectTest(t.f, {set.anova.f, double(set.anova.dfBetween), double(set.anova.dfWithin), set.anova.p},
               name + " ANOVA");
    ExpectClose(t.etaSquared.value_or(NAN), set.anova.eta, name + " eta squared");
    ExpectClose(t.omegaSquared.value_or(NAN), set.anova.omega, name + " omega squared");
    ExpectTest(ours.welch, set.welch, name + " Welch");
    ExpectTest(ours.levene, set.levene, name + " Levene");
    ExpectTest(ours.brownForsythe, set.brownForsythe, name + " Brown-Forsythe");
  }
}

// From summary data the table follows from the means, sizes and MSWG, and
// equals the one from the observations; the rest is absent for want of them.
TEST(OneWay, SummaryDataGiveTheTableAndNoMore) {
  const DataSet& plants = kDataSets[1];
  // One label serves for all groups, as the checks go by position. With 10 plants each the grand
  // mean is 5.073, and SS between follows as 10 * (0.041^2 + 0.412^2 + 0.453^2) = 3.76634.
  Statistics::GroupTable groups;
  for (const Descriptives& d : plants.descriptives) groups.Add("g", d.mean, d.n);
  // The second member is the mean square within, 10.49209 / 27 = 0.388596, not the sum of squares.
  // No SDs are given, and the next test shows what adding them changes.
  const Statistics::OneWayAnalysis ours = Statistics::OneWayFromSummaries(
      Statistics::Summaries{groups, plants.anova.ssWithin / plants.anova.dfWithin}, 0.05L);
  ExpectClose(ours.anova.ssBetween, plants.anova.ssBetween, "SS between");
  ExpectTest(ours.anova.f, {plants.anova.f, 2, 27, plants.anova.p}, "ANOVA");
  ExpectClose(ours.anova.omegaSquared.value_or(NAN), plants.anova.omega, "omega squared");
  EXPECT_EQ(ours.descriptivesMissing, Missing::NeedsObservations);
  // The || asks each optional whether it holds a value, so even a stored 0 would fail here.
  EXPECT_FALSE(ours.groups[0].sd || ours.groups[0].ciLower);
  for (const auto* test : {&ours.welch, &ours.levene, &ours.brownForsythe}) {
    EXPECT_FALSE(test->value);
    EXPECT_EQ(test->missing, Missing::NeedsObservations);
  }
}

// With each group's SD the summaries also give the descriptives and Welch's
// test, as R gives them from the observations; the tests of the spread and
// of the ranks still need the observations.
TEST(OneWay, SummariesWithSdsGiveTheSpreadAndWelch) {
  const DataSet& plants = kDataSets[1];
  // The table starts empty and sds grows in step with it, since only the position ties an SD to
  // its group.
  Statistics::Summaries summaries{{}, plants.anova.ssWithin / plants.anova.dfWithin};
  for (const Descriptives& d : plants.descriptives) {
    summaries.groups.Add("g", d.mean, d.n);
    summaries.sds.push_back(d.sd);
  }
  const Statistics::OneWayAnalysis ours = Statistics::OneWayFromSummaries(summaries, 0.05L);
  EXPECT_EQ(ours.descriptivesMissing, Missing::None);
  for (std::size_t g = 0; g < plants.descriptives.size(); ++g) {
    const Descriptives& d = plants.descriptives[g];
    ExpectClose(ours.groups[g].se.value_or(NAN), d.se, "SE");
    ExpectClose(ours.groups[g].ciLower.value_or(NAN), d.lower, "CI lower");
    ExpectClose(ours.groups[g].ciUpper.value_or(NAN), d.upper, "CI upper");
  }
  // Welch's test weights each mean by n / sd^2, here about 29.4, 15.9 and 51.1, so sizes, means
  // and SDs are enough. Levene's and Brown-Forsythe's need each observation's distance from its
  // group's centre.
  ExpectTest(ours.welch, plants.welch, "Welch");
  for (const auto* test : {&ours.levene, &ours.brownForsythe}) EXPECT_EQ(test->missing, Missing::NeedsObservations);
}

// What the data cannot give is absent with its reason, never a NaN: a group
// of one observation has no spread (and Welch's test needs it), every group
// of one leaves nothing within, and all-equal data give F = 0 / 0.
TEST(OneWay, WhatCannotBeComputedIsAbsent) {
  // Six observations in three groups leave 6 - 3 = 3 degrees of freedom within, so F exists
  // although B has no spread of its own.
  const Statistics::OneWayAnalysis single =
      Statistics::OneWayFromObservations(ObservationsOf({{"A", {1, 2, 3}}, {"B", {7}}, {"C", {4, 6}}}), 0.05L);
  // One reason covers all the descriptives: B alone sets it, while A keeps its SD.
  EXPECT_EQ(single.descriptivesMissing, Missing::TooFewObservations);
  EXPECT_TRUE(single.groups[0].sd);
  EXPECT_FALSE(single.groups[1].sd || single.groups[1].se || single.groups[1].ciUpper);
  EXPECT_TRUE(single.anova.f.value);
  EXPECT_EQ(single.welch.missing, Missing::TooFewObservations);
  // Levene's test works on the distances from the group means: 1, 0, 1 in A, 0 in B and 1, 1 in C.
  // Those in A differ, so there is spread within to divide by.
  EXPECT_TRUE(single.levene.value);

  // Here 2 - 2 = 0 degrees of freedom are left within. The sums of squares alone would give an eta
  // squared of 18 / 18 = 1, yet it must be absent together with F.
  const Statistics::OneWayAnalysis ones =
      Statistics::OneWayFromObservations(ObservationsOf({{"A", {1}}, {"B", {7}}}), 0.05L);
  EXPECT_FALSE(ones.anova.msWithin || ones.anova.f.value || ones.anova.etaSquared);
  EXPECT_FALSE(ones.anova.etaSquaredInterval || ones.anova.omegaSquaredInterval);
  EXPECT_EQ(ones.anova.f.missing, Missing::TooFewObservations);

  // With 5 - 2 = 3 degrees of freedom within, the reason must be the lack of spread and not the
  // number of observations. Distances from mean or median are all 0 too, so the tests of the
  // spread share that reason.
  const Statistics::OneWayAnalysis flat =
      Statistics::OneWayFromObservations(ObservationsOf({{"A", {5, 5}}, {"B", {5, 5, 5}}}), 0.05L);
  EXPECT_EQ(flat.anova.f.missing, Missing::NoSpreadWithin);
  EXPECT_FALSE(flat.anova.etaSquared || flat.anova.omegaSquared);
  EXPECT_FALSE(flat.anova.etaSquaredInterval || flat.anova.omegaSquaredInterval);
  EXPECT_EQ(flat.welch.missing, Missing::NoSpreadWithin);
  EXPECT_EQ(flat.levene.missing, Missing::NoSpreadWithin);
  EXPECT_EQ(flat.brownForsythe.missing, Missing::NoSpreadWithin);
}

// Extended precision holds what no output's double does: an F of 1E600
// from a spread within of 1E-300 against one between of 1, and sums of
// squares beyond 1E308 or below 1E-308, which are refused with the way out.
TEST(OneWay, WhatNoDoubleHoldsIsAbsentOrRefused) {
  // A's squared distances from its mean add up to 2/3 * 1E-600 on 4 degrees of freedom, against
  // 1.5 between on 1, so F is about 9E600.
  const Statistics::OneWayAnalysis steep =
      Statistics::OneWayFromObservations(ObservationsOf({{"A", {0, 1e-300, 0}}, {"B", {1, 1, 1}}}), 0.05L);
  EXPECT_EQ(steep.anova.f.missing, Missing::BeyondRange);
  EXPECT_FALSE(steep.anova.etaSquaredInterval);
  // Unscaled, the sums of squares are 12.25 between and 2.5 within. The scale enters squared, so
  // they move to the order of 1E400 or 1E-400 although every observation is an ordinary double.
  for (const double scale : {1e200, 1e-200}) {
    try {
      Statistics::OneWayFromObservations(ObservationsOf({{"A", {1 * scale, 2 * scale}}, {"B", {4 * scale, 6 * scale}}}),
                                         0.05L);
      ADD_FAILURE() << scale;
    } catch (const Runtime::Error& e) {
      // Only the part of the message that tells the user to change the unit is looked for, so the
      // rest of its wording may change.
      EXPECT_NE(std::string(e.what()).find("単位を変えて"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
