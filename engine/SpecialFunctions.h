#pragma once

#include <cstdint>

#include "Extended.h"

// The elementary functions of the studentized range engine: the standard
// normal density and distribution function, the gamma function at integers
// and half-integers, two forms of a real power, and the density of the scaled
// chi variable s/sigma. Every real is extended.
namespace USeekQNEq {

// 2*pi and pi as the extended values nearest to them; their square roots are
// taken at each use.
inline constexpr Extended TwoPi = 6.283185307179586476925286766559L;
inline constexpr Extended Pi = 3.141592653589793238462643383280L;

// phi(x) = exp(-x^2/2) / sqrt(2*pi); 0 from |x| = 11351 on, where the
// exponential is far below the smallest denormal.
Extended NormalDensity(Extended x);

// The area under phi from 0 to |x|: a power series up to 6.8 and a rational
// tail formula beyond, 0.5 - phi(x)/x * (1 - 1/(x^2 + 3 - 1/(0.22 x^2 + 0.704))),
// whose relative error in the tail is below 1e-5.
Extended NormalHalfArea(Extended x);

// Phi(x), clamped to [0, 1].
Extended NormalCdf(Extended x);

// Gamma(x) for an integer or half-integer x >= 1/2, by Gamma(x) = (x-1) Gamma(x-1)
// down to Gamma(1) = 1 or Gamma(1/2) = sqrt(pi).
Extended GammaHalf(Extended x);

// b^e as exp(e ln b), unguarded: b must be positive.
Extended ExpPower(Extended base, Extended exponent);

// b^e with the guards of the range integrands (exponent first): 0 when
// e ln b <= -11356, below which exp underflows; for b <= 0 the result is 1 when
// e = 0 and 0 otherwise.
Extended SafePower(Extended exponent, Extended base);

// The largest degrees of freedom for which nu^(nu/2), the numerator of the
// chi density's constant, fits the extended range. Up to here the constant and
// the density are formed directly; beyond it in the scaled form below.
inline constexpr std::int32_t LargestDirectDf = 2854;

// The constant of ChiDensity for nu = df degrees of freedom. Up to
// LargestDirectDf it is nu^(nu/2) / (Gamma(nu/2) 2^(nu/2-1)), its terms formed
// directly: nu = 0 fails in ln 0 and a negative nu in the logarithm of a
// negative number. Beyond, it is that constant times e^(-nu/2), which is
// sqrt(nu/pi) exp(-StirlingError(nu/2)) and stays near sqrt(nu/pi) for every
// nu a 32-bit count can hold. A search forms it once, before its first
// evaluation, and every chi density of the search is given it.
Extended ChiConstant(std::int32_t df);

// The density of s/sigma, where nu s^2/sigma^2 is chi-square with nu = df
// degrees of freedom, for u > 0 and chiConst = ChiConstant(df):
// chiConst u^(nu-1) exp(-nu u^2/2) up to LargestDirectDf, and beyond it, with
// the scaled constant, chiConst exp(-(nu/2) (u^2 - 1 - 2 ln u)) / u, the same
// function written so that nothing overflows and the exponent does not cancel
// near the peak u = 1.
Extended ChiDensity(Extended u, std::int32_t df, Extended chiConst);

// ln Gamma(h) - ((h - 1/2) ln h - h + ln(2 pi)/2), the error of Stirling's
// formula, by its asymptotic series; for h >= 1000 its first four terms are
// exact to the last bit of the extended format.
Extended StirlingError(Extended h);

}  // namespace USeekQNEq
