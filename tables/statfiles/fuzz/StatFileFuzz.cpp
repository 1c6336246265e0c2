// libFuzzer target: the reader of the statistical packages' files on any
// bytes, the first byte choosing the kind of file.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "StatFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Fuzzing::CheckStatFile, data, size);
}
