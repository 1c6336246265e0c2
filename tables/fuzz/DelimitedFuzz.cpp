// libFuzzer target: the delimited-text reader and the layouts on any bytes.
#include <cstddef>
#include <cstdint>

#include "DelimitedCheck.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Fuzzing::CheckDelimitedTables, data, size);
}
