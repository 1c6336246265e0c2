// libFuzzer target: the .xlsx and .ods readers on any bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "WorkbookCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Fuzzing::CheckWorkbookReaders, data, size);
}
