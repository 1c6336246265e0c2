#pragma once

#include <string>
#include <utility>
#include <vector>

// A zip archive of stored (uncompressed) entries with their right checksums,
// written in memory: lets the fuzzer change a workbook's XML itself rather
// than deflated bytes, and lets the tests build damaged workbooks.
namespace Fuzzing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

std::string StoredZip(const ZipEntries& entries);

}  // namespace Fuzzing
