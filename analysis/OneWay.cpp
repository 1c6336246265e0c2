#include "OneWay.h"

#include <algorithm>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Checked.h"
#include "EffectSizes.h"
#include "Errors.h"

namespace Statistics {
namespace {

using Real = long double;

// The upper tail of F directly, not 1 - F, so that small p-values keep
// their digits.
double UpperF(Real f, Real df1, Real df2) {
  const boost::math::fisher_f_distribution<Real> distribution(df1, df2);
  return static_cast<double>(boost::math::cdf(boost::math::complement(distribution, f)));
}

// Sums are checked as the report's are: values near the largest extended
// number overflow with the system's error, never into an infinity.
Real MeanOf(const std::vector<Real>& values) {
  Real sum = 0;
  for (const Real x : values) sum = Runtime::Finite(sum + x);
  return sum / static_cast<Real>(values.size());
}

Real SquaresAbout(const std::vector<Real>& values, Real centre) {
  Real ss = 0;
  for (const Real x : values) ss = Runtime::Finite(ss + Runtime::Finite((x - centre) * (x - centre)));
  return ss;
}

Real MedianOf(std::vector<Real> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The sums of squares are formed in extended precision, whose range no
// double data reach; but the outputs carry doubles, and a sum beyond their
// range would be written as an infinity or as 0. Such data are refused,
// with the way out.
void CheckWritable(Real ssTotal) {
  constexpr Real kLargest = std::numeric_limits<double>::max();
  constexpr Real kSmallest = std::numeric_limits<double>::min();
  if (ssTotal > kLargest || (ssTotal > 0 && ssTotal < kSmallest)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.4LG", ssTotal);
    throw Runtime::Error(Runtime::MessageCode::TotalSumOfSquaresOutOfRange, {shown});
  }
}

// The table from each group's size and mean and the sum of squares within.
// A table of the data is written, and its sums must fit a double; that of
// Levene's deviations gives its F alone, and its sums, smaller than the
// data's spread, may be left below any double.
enum class Sums { Written, Unwritten };
AnovaTable Table(const std::vector<std::int32_t>& sizes, const std::vector<Real>& means, Real ssWithin,
                 Sums sums = Sums::Written) {
  const auto a = static_cast<std::int32_t>(sizes.size());
  Real total = 0;
  Real weighted = 0;
  for (std::int32_t g = 0; g < a; ++g) {
    total += sizes[g];
    weighted = Runtime::Finite(weighted + sizes[g] * means[g]);
  }
  const Real grand = weighted / total;
  Real ssBetween = 0;
  for (std::int32_t g = 0; g < a; ++g) {
    ssBetween = Runtime::Finite(ssBetween + Runtime::Finite(sizes[g] * (means[g] - grand) * (means[g] - grand)));
  }
  AnovaTable table{};
  table.dfBetween = a - 1;
  table.dfTotal = static_cast<std::int32_t>(total) - 1;
  table.dfWithin = table.dfTotal - table.dfBetween;
  table.ssBetween = static_cast<double>(ssBetween);
  table.ssWithin = static_cast<double>(ssWithin);
  const Real ssTotal = Runtime::Finite(ssBetween + ssWithin);
  if (sums == Sums::Written) CheckWritable(ssTotal);
  table.ssTotal = static_cast<double>(ssTotal);
  const Real msBetween = ssBetween / table.dfBetween;
  table.msBetween = static_cast<double>(msBetween);
  if (table.dfWithin < 1) {
    table.f.missing = Missing::TooFewObservations;
    return table;
  }
  const Real msWithin = ssWithin / table.dfWithin;
  table.msWithin = static_cast<double>(msWithin);
  if (ssTotal > 0) {
    table.etaSquared = static_cast<double>(ssBetween / ssTotal);
    table.omegaSquared = static_cast<double>((ssBetween - table.dfBetween * msWithin) / (ssTotal + msWithin));
  }
  if (!(msWithin > 0)) {
    table.f.missing = Missing::NoSpreadWithin;
    return table;
  }
  const Real f = msBetween / msWithin;
  // Extended precision holds an F that no double does: spreads within a
  // group of a millionth of a millionth of those between.
  if (!(f <= std::numeric_limits<double>::max())) {
    table.f.missing = Missing::BeyondRange;
    return table;
  }
  table.f.value = FTest{static_cast<double>(f), static_cast<double>(table.dfBetween),
                        static_cast<double>(table.dfWithin), UpperF(f, table.dfBetween, table.dfWithin)};
  return table;
}

// The table with the intervals of its effect sizes, which its F gives.
AnovaTable WithIntervals(AnovaTable table) {
  if (!table.f.value) return table;
  const FTest& f = *table.f.value;
  const Effect eta = EtaSquaredOf(f.f, f.df1, f.df2), omega = OmegaSquaredOf(f.f, f.df1, f.df2);
  if (std::isfinite(eta.lower) && std::isfinite(eta.upper)) table.etaSquaredInterval = Bounds{eta.lower, eta.upper};
  if (std::isfinite(omega.lower) && std::isfinite(omega.upper)) {
    table.omegaSquaredInterval = Bounds{omega.lower, omega.upper};
  }
  return table;
}

// The analysis of variance's F of values grouped as given.
Maybe<FTest> AnovaF(const std::vector<std::vector<Real>>& groups) {
  std::vector<std::int32_t> sizes;
  std::vector<Real> means;
  Real ssWithin = 0;
  for (const std::vector<Real>& values : groups) {
    sizes.push_back(static_cast<std::int32_t>(values.size()));
    means.push_back(MeanOf(values));
    ssWithin += SquaresAbout(values, means.back());
  }
  return Table(sizes, means, ssWithin, Sums::Unwritten).f;
}

// Levene's test with the given centre: the analysis of variance of each
// observation's absolute deviation from its group's centre.
template <class Centre>
Maybe<FTest> Levene(const std::vector<std::vector<Real>>& groups, const Centre& centre) {
  std::vector<std::vector<Real>> deviations;
  for (const std::vector<Real>& values : groups) {
    const Real c = centre(values);
    deviations.emplace_back();
    for (const Real x : values) deviations.back().push_back(std::fabs(x - c));
  }
  return AnovaF(deviations);
}

// Welch's F (Welch 1951), as R's oneway.test: weights w = n / s^2, the
// weighted mean m, and
//   F   = sum w (mean - m)^2 / (a - 1) / (1 + 2 (a - 2) / (a^2 - 1) L),
//   L   = sum (1 - w / sum w)^2 / (n - 1),
// on a - 1 and (a^2 - 1) / (3 L) degrees of freedom.
Maybe<FTest> Welch(const std::vector<std::int32_t>& sizes, const std::vector<Real>& means,
                   const std::vector<Real>& variances) {
  Maybe<FTest> result;
  const auto a = static_cast<Real>(sizes.size());
  Real weights = 0;
  Real weighted = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    if (sizes[g] < 2) {
      result.missing = Missing::TooFewObservations;
      return result;
    }
    if (!(variances[g] > 0)) {
      result.missing = Missing::NoSpreadWithin;
      return result;
    }
    weights += sizes[g] / variances[g];
    weighted += sizes[g] / variances[g] * means[g];
  }
  const Real m = weighted / weights;
  Real between = 0;
  Real lambda = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    const Real w = sizes[g] / variances[g];
    between += w * (means[g] - m) * (means[g] - m);
    lambda += (1 - w / weights) * (1 - w / weights) / (sizes[g] - 1);
  }
  const Real f = between / (a - 1) / (1 + 2 * (a - 2) / (a * a - 1) * lambda);
  const Real df2 = (a * a - 1) / (3 * lambda);
  result.value =
      FTest{static_cast<double>(f), static_cast<double>(a - 1), static_cast<double>(df2), UpperF(f, a - 1, df2)};
  return result;
}

}  // namespace

namespace {

// A group's descriptives from its size, mean and sample variance; with
// fewer than two observations it has no spread, which `missing` records.
Descriptive DescriptiveOf(std::int32_t n, Real mean, Real variance, Extended alpha, Missing& missing) {
  Descriptive d{n, static_cast<double>(mean), {}, {}, {}, {}};
  if (n < 2) {
    missing = Missing::TooFewObservations;
    return d;
  }
  const Real sd = std::sqrt(variance);
  const Real se = sd / std::sqrt(static_cast<Real>(n));
  const boost::math::students_t_distribution<Real> student(n - 1);
  const Real t = boost::math::quantile(boost::math::complement(student, static_cast<Real>(alpha) / 2));
  d.sd = static_cast<double>(sd);
  d.se = static_cast<double>(se);
  d.ciLower = static_cast<double>(mean - t * se);
  d.ciUpper = static_cast<double>(mean + t * se);
  return d;
}

}  // namespace

OneWayAnalysis OneWayFromSummaries(const Summaries& summaries, Extended alpha) {
  const GroupTable& groups = summaries.groups;
  const bool spread = !summaries.sds.empty();
  OneWayAnalysis analysis;
  std::vector<Real> means, variances;
  for (std::int32_t g = 1; g <= groups.Count(); ++g) {
    means.push_back(groups.Mean(g));
    const Real variance = spread ? static_cast<Real>(summaries.sds[g - 1]) * summaries.sds[g - 1] : 0;
    variances.push_back(variance);
    analysis.groups.push_back(
        spread ? DescriptiveOf(groups.Size(g), means.back(), variance, alpha, analysis.descriptivesMissing)
               : Descriptive{groups.Size(g), static_cast<double>(means.back()), {}, {}, {}, {}});
  }
  const std::int32_t dfWithin = DegreesOfFreedom(groups.Sizes());
  analysis.anova = WithIntervals(Table(groups.Sizes(), means, static_cast<Real>(summaries.mswg) * dfWithin));
  // The SDs give each group's spread and Welch's test; the tests of the
  // spread and of the ranks need the observations themselves.
  if (spread) {
    analysis.welch = Welch(groups.Sizes(), means, variances);
  } else {
    analysis.descriptivesMissing = analysis.welch.missing = Missing::NeedsObservations;
  }
  analysis.levene.missing = analysis.brownForsythe.missing = analysis.kruskalWallis.missing =
      Missing::NeedsObservations;
  return analysis;
}

OneWayAnalysis OneWayFromObservations(const Observations& groups, Extended alpha) {
  OneWayAnalysis analysis;
  std::vector<std::vector<Real>> values;
  std::vector<std::int32_t> sizes;
  std::vector<Real> means, variances;
  Real ssWithin = 0;
  for (const std::vector<Extended>& group : groups.observations) {
    values.emplace_back(group.begin(), group.end());
    const auto n = static_cast<std::int32_t>(group.size());
    sizes.push_back(n);
    means.push_back(MeanOf(values.back()));
    const Real ss = SquaresAbout(values.back(), means.back());
    ssWithin += ss;
    variances.push_back(n > 1 ? ss / (n - 1) : 0);
    analysis.groups.push_back(DescriptiveOf(n, means.back(), variances.back(), alpha, analysis.descriptivesMissing));
  }
  analysis.anova = WithIntervals(Table(sizes, means, ssWithin));
  analysis.welch = Welch(sizes, means, variances);
  analysis.levene = Levene(values, MeanOf);
  analysis.brownForsythe = Levene(values, MedianOf);
  analysis.kruskalWallis.value = KruskalWallisTest(groups);
  if (!analysis.kruskalWallis.value) analysis.kruskalWallis.missing = Missing::AllEqual;
  return analysis;
}

}  // namespace Statistics
