// libFuzzer target: the summary CSV reader, and the choice between it and
// the summary file of lines, on any bytes.
#include <cstddef>
#include <cstdint>

#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return UPairlo::FuzzOneInput(UPairlo::CheckSummaryCsvReader, data, size);
}
