#include "IndependentRange.h"

#include <algorithm>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace IndependentRange {
namespace {

using Function = std::function<long double(long double)>;

// Gauss-Kronrod 7/15 on [-1, 1]: Kronrod nodes (odd ones are the Gauss nodes)
// and weights.
constexpr long double kNodes[8] = {0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
                                   0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
                                   0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
                                   0.207784955007898467600689403773245L, 0.0L};
constexpr long double kKronrod[8] = {0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
                                     0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
                                     0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
                                     0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
constexpr long double kGauss[4] = {0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
                                   0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

// The Kronrod estimate and its difference from the Gauss estimate.
void KronrodInterval(const Function& f, long double a, long double b, long double& value, long double& error) {
  const long double half = (b - a) / 2;
  const long double mid = (a + b) / 2;
  long double kronrod = kKronrod[7] * f(mid);
  long double gauss = kGauss[3] * f(mid);
  for (int i = 0; i < 7; ++i) {
    const long double sum = f(mid - half * kNodes[i]) + f(mid + half * kNodes[i]);
    kronrod += kKronrod[i] * sum;
    if (i % 2 == 1) gauss += kGauss[i / 2] * sum;
  }
  value = kronrod * half;
  error = std::fabs((kronrod - gauss) * half);
}

struct Piece {
  long double a, b, value, error;
  bool operator<(const Piece& other) const { return error < other.error; }
};

Piece RulePiece(const Function& f, long double a, long double b) {
  Piece piece{a, b, 0, 0};
  KronrodInterval(f, a, b, piece.value, piece.error);
  return piece;
}

// Globally adaptive integration over the pieces between consecutive
// breakpoints: the piece with the largest Gauss-Kronrod difference is halved
// until the differences add up to the relative tolerance of the whole. A
// whole below kNegligible cannot matter for any level the engine takes.
long double Integrate(const Function& f, std::vector<long double> breaks, long double tolerance) {
  constexpr long double kNegligible = 1e-300L;
  constexpr int kMostHalvings = 20000;
  std::sort(breaks.begin(), breaks.end());
  std::priority_queue<Piece> pieces;
  long double total = 0;
  long double error = 0;
  for (std::size_t i = 1; i < breaks.size(); ++i) {
    if (!(breaks[i] > breaks[i - 1])) continue;
    const Piece piece = RulePiece(f, breaks[i - 1], breaks[i]);
    total += piece.value;
    error += piece.error;
    pieces.push(piece);
  }
  for (int i = 0; i < kMostHalvings && error > std::fmax(tolerance * std::fabs(total), kNegligible); ++i) {
    const Piece worst = pieces.top();
    pieces.pop();
    const long double mid = (worst.a + worst.b) / 2;
    const Piece left = RulePiece(f, worst.a, mid);
    const Piece right = RulePiece(f, mid, worst.b);
    total += left.value + right.value - worst.value;
    error += left.error + right.error - worst.error;
    pieces.push(left);
    pieces.push(right);
  }
  // The running sums drift with each update; the final value is summed anew.
  total = 0;
  for (; !pieces.empty(); pieces.pop()) total += pieces.top().value;
  return total;
}

long double Phi(long double x) { return 0.5L * erfcl(-x / sqrtl(2.0L)); }

long double PhiDensity(long double x) { return expl(-x * x / 2) / sqrtl(2 * 3.14159265358979323846264338327950288L); }

// P(range of k standard normals > r).
long double RangeTail(std::int32_t k, long double r) {
  if (r <= 0) return 1;
  const Function integrand = [k, r](long double z) {
    const long double a = Phi(z);
    if (a <= 0) return 0.0L;
    // a^(k-1) - (a - b)^(k-1) = a^(k-1) (1 - (1 - b/a)^(k-1)); b <= a but for
    // rounding when r is tiny.
    const long double ratio = std::fmin(Phi(z - r) / a, 1.0L);
    const long double m = k - 1;
    return k * PhiDensity(z) * powl(a, m) * -expm1l(m * log1pl(-ratio));
  };
  return Integrate(integrand, {-12.0L, 0.0L, r / 2, r, r + 12.0L}, 1e-14L);
}

// The density of s = chi_nu / sqrt(nu): nu s^2 / 2 is gamma distributed with
// shape nu/2, and Boost.Math's gamma density is accurate to a few units of
// the last place for any shape. A density formed from lgamma instead carries
// a rounding noise of order nu * 1e-19 in its logarithm, 1e-10 at the largest
// nu, which the adaptive integration would chase in vain.
long double ChiDensity(std::int32_t nu, long double s) {
  const long double n = nu;
  return boost::math::gamma_p_derivative(n / 2, n * s * s / 2) * n * s;
}

}  // namespace

long double UpperTail(std::int32_t groups, std::int32_t df, long double q) {
  // In u = ln s: the chi density lives within about 40 / sqrt(nu) of s = 1 (it
  // is half-normal for nu = 1), and the range tail switches off around
  // s ~ 1 / q.
  const Function integrand = [groups, df, q](long double u) {
    const long double s = expl(u);
    return ChiDensity(df, s) * RangeTail(groups, q * s) * s;
  };
  const long double switchOff = -logl(q);
  const long double upper = logl(1 + 45 / sqrtl(static_cast<long double>(df)));
  // The chi density's peak, s = 1 give or take 1 / sqrt(2 nu), narrow for
  // large nu.
  const long double width = 1 / sqrtl(2.0L * df);
  std::vector<long double> breaks = {-60.0L, switchOff - 8, switchOff - 2, switchOff, switchOff + 2};
  for (long double w : {-12.0L, -6.0L, -3.0L, -1.0L, 0.0L, 1.0L, 3.0L, 6.0L}) breaks.push_back(w * width);
  breaks.push_back(upper);
  for (long double& point : breaks) point = std::fmin(point, upper);
  return Integrate(integrand, breaks, 1e-12L);
}

long double CriticalQ(std::int32_t groups, std::int32_t df, long double alpha) {
  // The tail falls monotonically in q: bracket in ln q, then regula falsi on
  // ln(tail) with the Illinois modification (an end kept twice in a row has
  // its value halved), so that both ends of the bracket close in.
  long double lo = logl(1e-3L);
  long double hi = logl(10.0L);
  while (UpperTail(groups, df, expl(hi)) > alpha) hi += 1;
  const auto g = [&](long double t) { return logl(UpperTail(groups, df, expl(t))) - logl(alpha); };
  long double glo = g(lo);
  long double ghi = g(hi);
  int kept = 0;  // +1: the last step moved lo, -1: it moved hi
  for (int i = 0; i < 200 && hi - lo > 1e-12L; ++i) {
    long double t = lo + (hi - lo) * glo / (glo - ghi);
    if (!(t > lo && t < hi)) t = (lo + hi) / 2;
    const long double gt = g(t);
    if (gt == 0) return expl(t);
    if (gt > 0) {
      lo = t;
      glo = gt;
      if (kept == 1) ghi /= 2;
      kept = 1;
    } else {
      hi = t;
      ghi = gt;
      if (kept == -1) glo /= 2;
      kept = -1;
    }
  }
  return expl((lo + hi) / 2);
}

long double CriticalQNear(std::int32_t groups, std::int32_t df, long double alpha, long double near) {
  constexpr long double kStep = 1e-6L;
  const long double below = near * (1 - kStep);
  const long double above = near * (1 + kStep);
  const long double tailBelow = UpperTail(groups, df, below);
  const long double tailAbove = UpperTail(groups, df, above);
  if (!(tailBelow >= alpha && alpha >= tailAbove && tailBelow > tailAbove)) {
    return CriticalQ(groups, df, alpha);
  }
  const long double share = (logl(tailBelow) - logl(alpha)) / (logl(tailBelow) - logl(tailAbove));
  return expl(logl(below) + share * (logl(above) - logl(below)));
}

}  // namespace IndependentRange
