#pragma once

#include <cstdint>

#include "Extended.h"
#include "SearchProgress.h"

// The engine as first written: every evaluation of the range integrals goes
// through the generic Integrate2D with the plain integrands, one integral at
// a time (over the outer range that IntegrateOuterParts chooses).
// The programs use the fast engine; this one is kept for the tests
// and the benchmark, which require the fast engine to give the same bits.
namespace USeekQNEq::Reference {

Extended RangeCdf(Extended x);
Extended RangeDensity(Extended x);

// SeekQ with the integrals above.
Extended SeekQ(std::int32_t groups, std::int32_t df, Extended alpha, SearchProgress& progress);

}  // namespace USeekQNEq::Reference
