// libFuzzer target: pasting clipboard text into the grids.
#include <cstddef>
#include <cstdint>

#include "ClipboardCheck.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(UPairlo::CheckClipboardPaste, data, size);
}
