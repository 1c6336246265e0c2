// libFuzzer target: any data set through every method and every format.
#include <cstddef>
#include <cstdint>

#include "AnalysisCheck.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Formats::CheckAnalysis, data, size);
}
