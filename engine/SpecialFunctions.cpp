#include "SpecialFunctions.h"

#include <cmath>

#include "Checked.h"
#include "EngineState.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Exp;
using Runtime::Finite;
using Runtime::Ln;
using Runtime::Sqrt;

namespace {

// Beyond this magnitude exp(-x^2/2) is zero in the extended format.
constexpr Extended kDensityCutoff = 11351.0L;
// Up to this point the half-area series converges quickly; beyond it the
// rational tail formula is accurate to 1e-5 relative in the tail.
constexpr Extended kSeriesLimit = 6.8L;
// The series stops when its sum changes by less than this, relatively.
constexpr Extended kSeriesTolerance = 1e-14L;
// exp(t) underflows to zero below this exponent.
constexpr Extended kExpUnderflow = -11356.0L;

}  // namespace

Extended NormalDensity(Extended x) {
  if (std::fabs(x) >= kDensityCutoff) return 0;
  return Divide(Exp(-(x * x) * 0.5L), Sqrt(TwoPi));
}

namespace {

bool UsesTail(Extended magnitude) { return !(magnitude <= kSeriesLimit); }

// 0.5 - phi(x)/x (1 - 1/(x^2 + 3 - 1/(0.22 x^2 + 0.704))), for x > 6.8.
Extended TailHalfArea(Extended x) {
  const Extended v = Finite(x * x);
  const Extended c = Divide(1, 0.22L * v + 0.704L);
  const Extended d = (v + 3) - c;
  const Extended r = 1 - Divide(1, d);
  return 0.5L - Divide(Exp(-v / 2) * r, Sqrt(TwoPi) * x);
}

// Power series in y = x^2/4 with the factor exp(-x^2/8) taken out, for
// 0 < x <= 6.8. The sum is compared with the sum of the previous full pass;
// it stops within about 35 passes. The state of one series, so that several
// can run side by side.
struct HalfAreaSeries {
  HalfAreaSeries() = default;
  explicit HalfAreaSeries(Extended x) : x(x), y(x * x * 0.25L), b(y) {}
  // One pass at the counter n (the counter advances by 2 a pass); true once
  // the sum has settled.
  bool Pass(std::int32_t n) {
    a = ((b - a) * y) / n;
    sum = sum + a / (n + 1);
    if (kSeriesTolerance * sum > std::fabs(sum - previous)) return true;
    b = ((a - b) * y) / (n + 1);
    previous = sum;
    return false;
  }
  Extended Result() const { return ((Exp(-0.5L * y) * x) * sum) / Sqrt(TwoPi); }

  Extended x = 0;
  Extended y = 0;
  Extended a = 1;
  Extended b = 0;
  Extended sum = 1;
  Extended previous = 0;
};

constexpr std::int32_t kFirstSeriesCounter = 2;

Extended SeriesHalfArea(Extended x) {
  HalfAreaSeries series(x);
  for (std::int32_t n = kFirstSeriesCounter; !series.Pass(n); n += 2) {
  }
  return series.Result();
}

// Phi from the half area of |x|, clamped to [0, 1].
Extended CdfFromHalfArea(Extended x, Extended halfArea) {
  if (x < 0) {
    const Extended r = 0.5L - halfArea;
    return r >= 0 ? r : 0;
  }
  const Extended r = halfArea + 0.5L;
  return r > 1 ? 1 : r;
}

}  // namespace

Extended NormalHalfArea(Extended x) {
  x = std::fabs(x);
  if (UsesTail(x)) return TailHalfArea(x);
  if (x <= 0) return 0;
  return SeriesHalfArea(x);
}

Extended NormalCdf(Extended x) {
  if (!(x < 0) && !(x > 0)) return 0.5L;
  return CdfFromHalfArea(x, NormalHalfArea(std::fabs(x)));
}

void NormalCdf9(const Extended (&x)[9], Extended (&result)[9]) {
  // Arguments that need the series run in lanes; the others are done at once.
  HalfAreaSeries lanes[9];
  int laneOf[9];
  int active = 0;
  for (int j = 0; j < 9; ++j) {
    const Extended magnitude = std::fabs(x[j]);
    if (!(x[j] < 0) && !(x[j] > 0)) {
      result[j] = 0.5L;
    } else if (UsesTail(magnitude)) {
      result[j] = CdfFromHalfArea(x[j], TailHalfArea(magnitude));
    } else {
      lanes[active] = HalfAreaSeries(magnitude);
      laneOf[active++] = j;
    }
  }
  for (std::int32_t n = kFirstSeriesCounter; active > 0; n += 2) {
    for (int l = 0; l < active;) {
      if (lanes[l].Pass(n)) {
        result[laneOf[l]] = CdfFromHalfArea(x[laneOf[l]], lanes[l].Result());
        --active;
        lanes[l] = lanes[active];
        laneOf[l] = laneOf[active];
      } else {
        ++l;
      }
    }
  }
}

Extended GammaHalf(Extended x) {
  if (x > 1.25L) return Finite(GammaHalf(x - 1) * (x - 1));
  if (x > 0.75L) return 1;
  return Sqrt(Pi);
}

Extended ExpPower(Extended base, Extended exponent) { return Exp(exponent * Ln(base)); }

Extended SafePower(Extended exponent, Extended base) {
  if (base > 0) {
    const Extended t = exponent * Ln(base);
    return t > kExpUnderflow ? Exp(t) : 0;
  }
  return exponent == 0 ? 1 : 0;
}

void InitChiConst() {
  const Extended nu = NuDf;
  const Extended h = nu / 2;
  const Extended a = ExpPower(nu, h);
  const Extended g = GammaHalf(h);
  const Extended b = ExpPower(2, h - 1);
  ChiConst = Divide(a, Finite(g * b));
}

Extended ChiDensity(Extended u) { return ChiDensityWith(u, NuDf, ChiConst); }

Extended ChiDensityWith(Extended u, std::int32_t df, Extended chiConst) {
  const Extended nu = df;
  return Finite(ExpPower(u, nu - 1) * chiConst) * Exp(u * u * (nu * -0.5L));
}

}  // namespace USeekQNEq
