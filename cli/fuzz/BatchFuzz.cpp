// libFuzzer target: the batch lines of tukey p - and tukey q - --fast.
#include <cstddef>
#include <cstdint>

#include "BatchCheck.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Tukey::CheckBatchLines, data, size);
}
