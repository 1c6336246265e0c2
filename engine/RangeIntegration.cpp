#include "RangeIntegration.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "Checked.h"
#include "Quadrature.h"
#include "RangeDomain.h"
#include "SpecialFunctions.h"

namespace USeekQNEq {

using Runtime::Divide;
using Runtime::Exp;
using Runtime::Ln;
using Runtime::Sqrt;

namespace {

constexpr int kCdf = 0;
constexpr int kDensity = 1;
// The refinement goes level by level, each level's cells shared between two
// threads, until a level has this many open cells; their subtrees then
// become tasks. Where the integrand is concentrated in a few cells the
// levels go deeper, so the tasks stay small enough to share evenly.
constexpr std::size_t kTaskCells = 96;
// exp(t) underflows to zero below this exponent (as SafePower).
constexpr Extended kExpUnderflow = -11356.0L;

// The quantities of the nine inner nodes of a rectangle, which do not depend
// on the outer node: z, Phi(z), phi(z) and the Jacobian of z.
struct InnerNodes {
  Extended z[9];
  Extended cdf[9];
  Extended density[9];
  Extended jacobian[9];
};

InnerNodes InnerNodesOf(Extended ylo, Extended yhi) {
  InnerNodes nodes;
  const Extended hy = yhi - ylo;
  for (int j = 0; j < 9; ++j) {
    const Extended y = (hy * 0.5L) * GaussNodes9[j] + (yhi + ylo) * 0.5L;
    nodes.z[j] = UnitToReal(y);
    nodes.cdf[j] = NormalCdf(nodes.z[j]);
    nodes.density[j] = NormalDensity(nodes.z[j]);
    nodes.jacobian[j] = Divide(2, 1 - y * y);
  }
  return nodes;
}

// The quantities of the nine outer nodes of a rectangle, which do not depend
// on the inner node: tx, s and the outer weight ChiWeightT(tx).
struct OuterNodes {
  Extended tx[9];
  Extended s[9];
  Extended weight[9];
};

OuterNodes OuterNodesOf(const RangeContext& c, Extended xlo, Extended xhi) {
  OuterNodes nodes;
  const Extended hx = xhi - xlo;
  for (int i = 0; i < 9; ++i) {
    nodes.tx[i] = (hx * 0.5L) * GaussNodes9[i] + (xhi + xlo) * 0.5L;
    nodes.s[i] = UnitToReal(nodes.tx[i]);
    nodes.weight[i] = ChiDensity(nodes.s[i], c.df, c.chiConst) * Divide(2, 1 - nodes.tx[i] * nodes.tx[i]);
  }
  return nodes;
}

// SafePower(e, d) for both exponents of the pair from one logarithm: the
// same operations as two calls, so the same bits. SafePower(0, d) is 1 for
// every d.
struct Powers {
  Extended cdf;
  Extended density;
};

Extended PowerFromLog(Extended exponent, Extended lnD) {
  if (exponent == 0) return 1;
  const Extended t = exponent * lnD;
  return t > kExpUnderflow ? Exp(t) : 0;
}

Extended PowerOfNonPositive(Extended exponent) { return exponent == 0 ? 1 : 0; }

// The constants of the two integrands for k groups.
struct Integrands {
  explicit Integrands(const RangeContext& c)
      : context(c),
        cdfExponent(static_cast<Extended>(std::int64_t{c.groups} - 1)),
        densityExponent(static_cast<Extended>(std::int64_t{c.groups} - 2)),
        cdfFactor(static_cast<Extended>(c.groups)),
        densityFactor((Sqrt(2) * static_cast<Extended>(c.groups)) * static_cast<Extended>(std::int64_t{c.groups} - 1)),
        scale(Sqrt(2) * c.x) {}

  RangeContext context;
  Extended cdfExponent;
  Extended densityExponent;
  Extended cdfFactor;
  Extended densityFactor;
  Extended scale;  // sqrt(2) x, as the integrands form it
};

// The 9 x 9 product rule over one rectangle for the integrals in `open`, as
// GaussProduct9 would give it for each: outer node by outer node, the nine
// inner terms summed in order, then the outer weight.
void PairProduct(const Integrands& in, const bool (&open)[2], const InnerNodes& inner, const OuterNodes& outer,
                 Extended hy, Extended hx, Extended (&result)[2]) {
  Extended outerSum[2] = {0, 0};
  for (int i = 0; i < 9; ++i) {
    const Extended s = outer.s[i];
    const Extended shift = in.scale * s;
    Extended innerSum[2] = {0, 0};
    for (int j = 0; j < 9; ++j) {
      const Extended w = inner.z[j] - shift;
      const Extended d = inner.cdf[j] - NormalCdf(w);
      const bool positive = d > 0;
      const Extended lnD = positive ? Ln(d) : 0;
      if (open[kCdf]) {
        const Extended p = positive ? PowerFromLog(in.cdfExponent, lnD) : PowerOfNonPositive(in.cdfExponent);
        const Extended value = (p * in.cdfFactor) * inner.density[j];
        innerSum[kCdf] = innerSum[kCdf] + (value * inner.jacobian[j]) * GaussWeights9[j];
      }
      if (open[kDensity]) {
        const Extended p = (positive ? PowerFromLog(in.densityExponent, lnD) : PowerOfNonPositive(in.densityExponent)) *
                           in.densityFactor;
        const Extended value = ((p * NormalDensity(w)) * inner.density[j]) * s;
        innerSum[kDensity] = innerSum[kDensity] + (value * inner.jacobian[j]) * GaussWeights9[j];
      }
    }
    for (int m = 0; m < 2; ++m) {
      if (open[m]) outerSum[m] = outerSum[m] + outer.weight[i] * (GaussWeights9[i] * innerSum[m]);
    }
  }
  for (int m = 0; m < 2; ++m) {
    if (open[m]) result[m] = (((hy * 0.5L) * 0.5L) * hx) * outerSum[m];
  }
}

// A cell of the adaptive refinement, for the integrals still refined in it.
struct Cell {
  Extended ylo, yhi, xlo, xhi;
  Extended whole[2] = {0, 0};  // in: the estimate from above; out: the final value
  bool open[2] = {false, false};
  std::unique_ptr<Cell> child[4];  // kept only where the refinement is split into tasks
};

// The four quadrants of a cell, in the order Q1 to Q4.
void Quadrants(const Cell& cell, Cell (&quadrant)[4]) {
  const Extended ym = (cell.ylo + cell.yhi) * 0.5L;
  const Extended xm = (cell.xlo + cell.xhi) * 0.5L;
  const Extended bounds[4][4] = {{cell.ylo, ym, cell.xlo, xm},
                                 {cell.ylo, ym, xm, cell.xhi},
                                 {ym, cell.yhi, cell.xlo, xm},
                                 {ym, cell.yhi, xm, cell.xhi}};
  for (int i = 0; i < 4; ++i) {
    quadrant[i].ylo = bounds[i][0];
    quadrant[i].yhi = bounds[i][1];
    quadrant[i].xlo = bounds[i][2];
    quadrant[i].xhi = bounds[i][3];
  }
}

// One step of AdaptCell for each open integral: the products of the four
// quadrants, and for each integral either its final value (the cell is
// accepted) or the quadrants' estimates to refine. True when some integral
// needs the quadrants refined.
bool Step(const Integrands& in, Cell& cell, Cell (&quadrant)[4]) {
  Quadrants(cell, quadrant);
  // Q1 and Q2 share their inner nodes, Q3 and Q4 theirs; Q1 and Q3 share
  // their outer nodes, Q2 and Q4 theirs.
  const InnerNodes lower = InnerNodesOf(quadrant[0].ylo, quadrant[0].yhi);
  const InnerNodes upper = InnerNodesOf(quadrant[2].ylo, quadrant[2].yhi);
  const OuterNodes left = OuterNodesOf(in.context, quadrant[0].xlo, quadrant[0].xhi);
  const OuterNodes right = OuterNodesOf(in.context, quadrant[1].xlo, quadrant[1].xhi);
  const InnerNodes* inner[4] = {&lower, &lower, &upper, &upper};
  const OuterNodes* outer[4] = {&left, &right, &left, &right};
  Extended q[4][2];
  for (int i = 0; i < 4; ++i) {
    PairProduct(in, cell.open, *inner[i], *outer[i], quadrant[i].yhi - quadrant[i].ylo,
                quadrant[i].xhi - quadrant[i].xlo, q[i]);
  }
  bool refine = false;
  for (int m = 0; m < 2; ++m) {
    if (!cell.open[m]) continue;
    const Extended sum = ((q[0][m] + q[1][m]) + q[2][m]) + q[3][m];
    const Extended error = std::fabs((((cell.whole[m] - q[0][m]) - q[1][m]) - q[2][m]) - q[3][m]);
    const bool converged =
        error < RangeTolerance * std::fabs(sum) || RangeTolerance * 0.01L > std::fabs(sum) + std::fabs(cell.whole[m]);
    if (converged && RangeLargestSide > std::fabs(cell.yhi - cell.ylo) &&
        RangeLargestSide > std::fabs(cell.xhi - cell.xlo)) {
      cell.whole[m] = sum;
      cell.open[m] = false;
    } else {
      for (int i = 0; i < 4; ++i) {
        quadrant[i].whole[m] = q[i][m];
        quadrant[i].open[m] = true;
      }
      refine = true;
    }
  }
  return refine;
}

// The final value of each integral still open in the cell, from its refined
// quadrants: ((Q1 + Q2) + Q3) + Q4.
void Fold(Cell& cell, const Cell* const (&quadrant)[4]) {
  for (int m = 0; m < 2; ++m) {
    if (!cell.open[m]) continue;
    cell.whole[m] = ((quadrant[0]->whole[m] + quadrant[1]->whole[m]) + quadrant[2]->whole[m]) + quadrant[3]->whole[m];
  }
}

// The depth-first refinement of AdaptCell, for all open integrals at once.
void Refine(const Integrands& in, Cell& cell) {
  Cell quadrant[4];
  if (!Step(in, cell, quadrant)) return;
  for (Cell& q : quadrant) {
    if (q.open[kCdf] || q.open[kDensity]) Refine(in, q);
  }
  const Cell* const refined[4] = {&quadrant[0], &quadrant[1], &quadrant[2], &quadrant[3]};
  Fold(cell, refined);
}

void FoldTree(Cell& cell) {
  if (!cell.child[0]) return;
  for (auto& child : cell.child) FoldTree(*child);
  const Cell* const refined[4] = {cell.child[0].get(), cell.child[1].get(), cell.child[2].get(), cell.child[3].get()};
  Fold(cell, refined);
}

// Runs job(0) ... job(n - 1) on this thread and one more. Where several jobs
// fail, the error of the first in order is reported, as the sequential
// recursion would meet it first.
template <class Job>
void OnTwoThreads(std::size_t n, const Job& job) {
  std::vector<std::exception_ptr> errors(n);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t t = next++; t < n; t = next++) {
      try {
        job(t);
      } catch (...) {
        errors[t] = std::current_exception();
      }
    }
  };
  std::thread helper(work);
  work();
  helper.join();
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

// The refinement, level by level until kTaskCells cells are open, each
// level's cells shared between the two threads, then the subtrees below as
// tasks; the values are folded back up in the order of the sequential
// recursion.
RangeValues IntegrateOver(const RangeContext& context, Extended xlo, Extended xhi, bool cdf, bool density) {
  const Integrands in(context);
  Cell top;
  top.ylo = RangeInnerLow;
  top.yhi = RangeInnerHigh;
  top.xlo = xlo;
  top.xhi = xhi;
  top.open[kCdf] = cdf;
  top.open[kDensity] = density;

  std::vector<Cell*> level = {&top};
  while (!level.empty() && level.size() < kTaskCells) {
    OnTwoThreads(level.size(), [&](std::size_t i) {
      Cell quadrant[4];
      if (!Step(in, *level[i], quadrant)) return;
      for (int q = 0; q < 4; ++q) level[i]->child[q] = std::make_unique<Cell>(std::move(quadrant[q]));
    });
    std::vector<Cell*> next;
    for (Cell* cell : level) {
      if (!cell->child[0]) continue;
      for (auto& child : cell->child) next.push_back(child.get());
    }
    level = std::move(next);
  }
  OnTwoThreads(level.size(), [&](std::size_t i) { Refine(in, *level[i]); });
  FoldTree(top);
  return {top.whole[kCdf], top.whole[kDensity]};
}

RangeValues Integrate(const RangeContext& context, bool cdf, bool density) {
  return IntegrateOuterParts(context.x, context.df, [&](Extended xlo, Extended xhi) {
    return IntegrateOver(context, xlo, xhi, cdf, density);
  });
}

}  // namespace

RangeValues IntegrateRangePair(const RangeContext& context) { return Integrate(context, true, true); }

Extended IntegrateRangeCdf(const RangeContext& context) { return Integrate(context, true, false).cdf; }

Extended IntegrateRangeDensity(const RangeContext& context) { return Integrate(context, false, true).density; }

}  // namespace USeekQNEq
