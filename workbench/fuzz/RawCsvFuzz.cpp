// libFuzzer target: the raw-data CSV reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return UPairlo::FuzzOneInput(UPairlo::CheckRawCsvReader, data, size);
}
