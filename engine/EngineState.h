#pragma once

#include <cstdint>

#include "Extended.h"

// The state through which the number of groups, the degrees of freedom and the
// argument reach the integrands, which are plain functions without a context.
// One search at a time on each thread: a search sets NGroups, NuDf and
// ChiConst before its first evaluation, and every evaluation sets XArg on
// entry. The values of a thread's last search stay until its next one. Each
// thread has its own, because the workbench searches for its report on the
// window's thread and for its results windows on others, at the same time.
namespace USeekQNEq {

inline thread_local std::int32_t NGroups = 0;  // k, the number of groups
inline thread_local std::int32_t NuDf = 0;     // nu, the degrees of freedom
inline thread_local Extended ChiConst = 0;     // the constant of ChiDensity for NuDf
inline thread_local Extended XArg = 0;         // the argument x of the integration under way

}  // namespace USeekQNEq
