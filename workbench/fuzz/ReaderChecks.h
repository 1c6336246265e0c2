#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Extended.h"

// What the file readers must do with any bytes at all, checked against
// plain byte-at-a-time readings of the text-file and field rules and by
// saving what was read and reading it again. The fuzz targets run these on
// every input; the tests run them on the seed files and on what fuzzing found.
namespace UPairlo {

// A folder of its own for the files of the checks, removed with them.
class CheckFolder {
 public:
  CheckFolder();
  ~CheckFolder();
  CheckFolder(const CheckFolder&) = delete;
  CheckFolder& operator=(const CheckFolder&) = delete;

  // Where the bytes under test go, and where a save goes.
  const std::string& Input() const { return input_; }
  const std::string& Saved() const { return saved_; }

 private:
  std::string path_;
  std::string input_;
  std::string saved_;
};

// Each returns the first difference found, or nothing. An error other than
// those the reader may raise is not caught.
std::optional<std::string> CheckSummaryReader(const std::string& bytes, const CheckFolder& folder);
std::optional<std::string> CheckRawCsvReader(const std::string& bytes, const CheckFolder& folder);
std::optional<std::string> CheckSummaryCsvReader(const std::string& bytes, const CheckFolder& folder);

using ReaderCheck = std::optional<std::string> (*)(const std::string& bytes, const CheckFolder& folder);

// The body of a fuzz target: runs the check on one input and ends the
// process with the difference, which makes the input a finding.
int FuzzOneInput(ReaderCheck check, const std::uint8_t* data, std::size_t size);

// The report's observation cell worked out from the value's decimal
// expansion, for values below 10^18: 60 decimals are exact for any value near
// a half-tenth, so the second decimal decides the rounding.
std::string ObservationCellFromDecimals(Extended value);

}  // namespace UPairlo
