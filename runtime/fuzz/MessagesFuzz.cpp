// libFuzzer target: the recognition of the core's messages, which carry
// values typed or pasted by the user, for their English form.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "MessagesCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzzing::RunCheck(Fuzzing::CheckMessages, data, size);
}
