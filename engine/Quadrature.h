#pragma once

#include <cmath>

#include "Extended.h"

// Adaptive two-dimensional Gauss-Legendre quadrature of
//   integral over x in [xlo, xhi] of g(x) * (integral over y in [ylo, yhi] of f(y, x) dy) dx
// with a 9 x 9 product rule applied to the four quadrants of a cell.
//
// The order of every evaluation is fixed: outer node by outer node in table
// order, f at the nine inner nodes before g at the outer node, quadrants Q1 to
// Q4. Results therefore do not depend on how the integrands are written, and an
// integrand that records its calls sees them in exactly this order.
namespace USeekQNEq {

// The 9-point Gauss-Legendre rule on [-1, 1]: the zeros of the Legendre
// polynomial of degree 9 in ascending order, and their weights.
inline constexpr Extended GaussNodes9[9] = {-0.968160239507626089835576202904L,
                                            -0.836031107326635794299429788070L,
                                            -0.613371432700590397308702039341L,
                                            -0.324253423403808929038538014643L,
                                            0.0L,
                                            0.324253423403808929038538014643L,
                                            0.613371432700590397308702039341L,
                                            0.836031107326635794299429788070L,
                                            0.968160239507626089835576202904L};
inline constexpr Extended GaussWeights9[9] = {
    0.081274388361574411971892158111L, 0.180648160694857404058472031243L, 0.260610696402935462318742869419L,
    0.312347077040002840068630406584L, 0.330239355001259763164525069287L, 0.312347077040002840068630406584L,
    0.260610696402935462318742869419L, 0.180648160694857404058472031243L, 0.081274388361574411971892158111L};

// One application of the product rule to the rectangle: 81 evaluations of f
// and 9 of g.
template <class InnerF, class OuterG>
Extended GaussProduct9(InnerF&& f, OuterG&& g, Extended ylo, Extended yhi, Extended xlo, Extended xhi) {
  const Extended hy = yhi - ylo;
  const Extended hx = xhi - xlo;
  Extended outerSum = 0;
  for (int i = 0; i < 9; ++i) {
    const Extended x = (hx * 0.5L) * GaussNodes9[i] + (xhi + xlo) * 0.5L;
    Extended innerSum = 0;
    for (int j = 0; j < 9; ++j) {
      const Extended y = (hy * 0.5L) * GaussNodes9[j] + (yhi + ylo) * 0.5L;
      innerSum = innerSum + f(y, x) * GaussWeights9[j];
    }
    outerSum = outerSum + g(x) * (GaussWeights9[i] * innerSum);
  }
  return (((hy * 0.5L) * 0.5L) * hx) * outerSum;
}

// One recursive step on a cell, with `product` applying the 9 x 9 rule to a
// rectangle (ylo, yhi, xlo, xhi). `whole` comes in as the estimate of the cell
// made one level up and leaves as the cell's final value. A cell is accepted
// when its four quadrants agree with that estimate (relatively to eps, or
// absolutely to eps/100) and it is shorter than `side` in both directions.
template <class Product>
void AdaptCellWith(Extended& whole, Product&& product, Extended ylo, Extended yhi, Extended xlo, Extended xhi,
                   Extended side, Extended eps) {
  const Extended ym = (ylo + yhi) * 0.5L;
  const Extended xm = (xlo + xhi) * 0.5L;
  Extended q1 = product(ylo, ym, xlo, xm);
  Extended q2 = product(ylo, ym, xm, xhi);
  Extended q3 = product(ym, yhi, xlo, xm);
  Extended q4 = product(ym, yhi, xm, xhi);

  const Extended sum = ((q1 + q2) + q3) + q4;
  const Extended error = std::fabs((((whole - q1) - q2) - q3) - q4);
  const bool converged = error < eps * std::fabs(sum) || eps * 0.01L > std::fabs(sum) + std::fabs(whole);
  if (converged && side > std::fabs(yhi - ylo) && side > std::fabs(xhi - xlo)) {
    whole = sum;
    return;
  }
  AdaptCellWith(q1, product, ylo, ym, xlo, xm, side, eps);
  AdaptCellWith(q2, product, ylo, ym, xm, xhi, side, eps);
  AdaptCellWith(q3, product, ym, yhi, xlo, xm, side, eps);
  AdaptCellWith(q4, product, ym, yhi, xm, xhi, side, eps);
  whole = ((q1 + q2) + q3) + q4;
}

template <class InnerF, class OuterG>
void AdaptCell(Extended& whole, InnerF&& f, OuterG&& g, Extended ylo, Extended yhi, Extended xlo, Extended xhi,
               Extended side, Extended eps) {
  AdaptCellWith(
      whole, [&](Extended y0, Extended y1, Extended x0, Extended x1) { return GaussProduct9(f, g, y0, y1, x0, x1); },
      ylo, yhi, xlo, xhi, side, eps);
}

// The integral over the rectangle. The first estimate is 0, so the top cell is
// accepted only when its value is below the absolute tolerance; otherwise it
// is always subdivided at least once.
template <class InnerF, class OuterG>
Extended Integrate2D(InnerF&& f, OuterG&& g, Extended ylo, Extended yhi, Extended xlo, Extended xhi, Extended side,
                     Extended eps) {
  Extended whole = 0;
  AdaptCell(whole, f, g, ylo, yhi, xlo, xhi, side, eps);
  return whole;
}

}  // namespace USeekQNEq
