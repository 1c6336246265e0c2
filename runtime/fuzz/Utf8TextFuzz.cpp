// libFuzzer target: how a data file's bytes are taken, UTF-8 or Shift-JIS.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "Utf8TextCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Fuzzing::CheckUtf8Text, data, size);
}
