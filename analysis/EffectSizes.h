#pragma once

#include <cstdint>
#include <vector>

#include "Comparisons.h"
#include "Extended.h"
#include "Observations.h"

// Effect sizes of the pairs, with their 95 % intervals, for reports that
// must give them beside the p-values.
namespace Statistics {

// Hedges' g of two groups from their sizes, means and sample variances: the
// difference over the standardiser s times J(nu) = Gamma(nu/2) /
// (sqrt(nu/2) Gamma((nu - 1)/2)), signed like the difference. With one
// variance for all groups s is the pair's pooled SD on nu = n_i + n_j - 2;
// the interval inverts the noncentral t of t = d / sqrt(1/n_i + 1/n_j) on nu
// for its noncentrality, and scales its ends back by sqrt(1/n_i + 1/n_j) and
// J. For unequal variances s = sqrt((s_i^2 + s_j^2) / 2), the average
// variance's SD, on Welch's nu, and the interval inverts Welch's t, its ends
// scaled by sqrt(s_i^2/n_i + s_j^2/n_j) / s and J.
//
// It comes in two steps, so that many pairs can share their interval's
// inversion: the pair's t on nu degrees of freedom, then g and its interval
// from the noncentralities at which t is the upper and the lower 2.5 %
// point. A pair without spread has no t (NaN).
struct HedgesPair {
  double t, nu, scale, correction;
};
HedgesPair HedgesPairOf(std::int32_t ni, std::int32_t nj, Extended meanI, Extended meanJ, Extended varianceI,
                        Extended varianceJ, bool pooled);
Effect HedgesFrom(const HedgesPair& pair, double lambdaLower, double lambdaUpper);

// The 2.5 % and 97.5 % points of the interval: P(T <= t; nu, lambda) at
// the lower and the upper end of lambda's interval.
constexpr double kLowerEndP = 0.975;
constexpr double kUpperEndP = 0.025;

// The rank-biserial correlation of two groups of observations, (U_i - U_j)
// / (n_i n_j) with U the Mann-Whitney counts (ties counting half), signed
// like group i's higher ranks, and its 95 % interval by Fisher's z with the
// standard error sqrt((n_i + n_j + 1) / (3 n_i n_j)).
Effect RankBiserial(const std::vector<Extended>& x, const std::vector<Extended>& y);

// P(T <= t) of Student's noncentral t on nu degrees of freedom and
// noncentrality lambda as one integral over the numerator's normal,
// E[P(S >= (lambda + Z) / t)] with S = sqrt(chi2_nu / nu); the inversions
// take it where Boost's series, whose terms are counted from lambda^2 / 2 in
// an int, cannot be summed (|t| beyond some 65000).
double NoncentralTCdfByIntegral(double t, double nu, double lambda);

// The noncentrality lambda of Student's noncentral t on nu degrees of
// freedom at which t is the given quantile: P(T <= t; nu, lambda) = p.
double NoncentralityAt(double t, double nu, double p);

// The noncentrality lambda of the noncentral F on df1 and df2 degrees of
// freedom at which f is the given quantile: P(F <= f; df1, df2, lambda) =
// p; 0 where even lambda = 0 leaves f below that quantile.
double NoncentralityOfF(double f, double df1, double df2, double p);

// The variance explained by the groups, eta^2 and omega^2 of the analysis of
// variance's F on df1 and df2, with their two-sided 95 % intervals as R's
// effectsize gives them: the noncentralities at which F is the upper and
// the lower 2.5 % point, each lambda mapped to lambda / (lambda + df2). For
// omega^2 = max(0, (F - 1) df1 / (F df1 + df2 + 1)) the interval is that of
// the F whose eta^2 it is, F' = (omega^2 / df1) / ((1 - omega^2) / df2).
Effect EtaSquaredOf(double f, double df1, double df2);
Effect OmegaSquaredOf(double f, double df1, double df2);

}  // namespace Statistics
