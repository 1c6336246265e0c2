#pragma once

#include <cstdint>

#include "Extended.h"

// The state through which the number of groups, the degrees of freedom and the
// argument reach the integrands, which are plain functions without a context.
// One search at a time: a search sets NGroups, NuDf and ChiConst before its
// first evaluation, and every evaluation sets XArg on entry. The values of the
// last search stay until the next one.
namespace USeekQNEq {

inline std::int32_t NGroups = 0;  // k, the number of groups
inline std::int32_t NuDf = 0;     // nu, the degrees of freedom
inline Extended ChiConst = 0;     // the constant of ChiDensity for NuDf
inline Extended XArg = 0;         // the argument x of the integration under way

}  // namespace USeekQNEq
