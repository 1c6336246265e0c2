// libFuzzer target: the summary-data file reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return UPairlo::FuzzOneInput(UPairlo::CheckSummaryReader, data, size);
}
