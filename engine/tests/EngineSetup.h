#pragma once

#include "EngineState.h"
#include "SpecialFunctions.h"

// Sets the engine state as a search would before its first evaluation.
inline void SetUpEngine(std::int32_t groups, std::int32_t df) {
  USeekQNEq::NGroups = groups;
  USeekQNEq::NuDf = df;
  USeekQNEq::InitChiConst();
}
