#include "Table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <system_error>

namespace Tables {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The words by which R, pandas, Excel and the packages write a missing value.
bool IsMissingWord(std::string_view text) {
  return text.empty() || text == "NA" || text == "NaN" || text == "nan" || text == "#N/A" || text == "." ||
         text == "N/A";
}

// Whether a number that from_chars found out of range lies beyond the
// largest double rather than below the smallest: its decimal exponent, the
// digits before the point plus the written exponent, is positive.
bool BeyondLargest(std::string_view digits) {
  long exponent = 0;
  std::size_t k = 0;
  while (k < digits.size() && digits[k] == '0') ++k;
  bool leading = true;
  for (; k < digits.size() && digits[k] != 'e' && digits[k] != 'E'; ++k) {
    if (digits[k] == '.') {
      leading = false;
      continue;
    }
    if (leading)
      ++exponent;
    else if (exponent <= 0 && digits[k] == '0')
      --exponent;
    else
      break;
  }
  const std::size_t e = digits.find_first_of("eE");
  // strtol stops at LONG_MAX for a longer exponent; halved, the sum holds
  // and keeps its sign, since the digits add no more than their count.
  if (e != std::string_view::npos) {
    exponent +=
        std::clamp(std::strtol(std::string(digits.substr(e + 1)).c_str(), nullptr, 10), LONG_MIN / 2, LONG_MAX / 2);
  }
  return exponent > 0;
}

// A number in C's notation: an optional sign, digits with an optional
// point, an optional exponent, and nothing else.
bool ParseNumber(std::string_view text, double& value, bool& beyond) {
  beyond = false;
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (result.ptr != end) return false;
  if (result.ec == std::errc::result_out_of_range) {
    if (BeyondLargest(text)) {
      beyond = true;
      return true;
    }
    value = 0;
  } else if (result.ec != std::errc()) {
    return false;
  }
  if (negative) value = -value;
  return true;
}

}  // namespace

Error::Error(Problem problem, std::vector<std::string> values)
    : problem_(problem), values_(std::move(values)), text_("table file problem") {
  for (const std::string& value : values_) text_ += ": " + value;
}

Cell ClassifyText(std::string text, bool decimalComma) {
  Cell cell;
  const std::string_view trimmed = Trimmed(text);
  if (IsMissingWord(trimmed)) {
    cell.kind = CellKind::Missing;
    cell.text = std::move(text);
    return cell;
  }
  std::string digits(trimmed);
  if (decimalComma) {
    const std::size_t comma = digits.find(',');
    if (comma != std::string::npos && digits.find('.') == std::string::npos &&
        digits.find(',', comma + 1) == std::string::npos) {
      digits[comma] = '.';
    }
  }
  double value = 0;
  bool beyond = false;
  cell.kind = ParseNumber(digits, value, beyond) && !beyond ? CellKind::Number : CellKind::Text;
  if (cell.kind == CellKind::Number) cell.number = value;
  cell.text = std::move(text);
  return cell;
}

const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Delimited: return "csv";
    case FileKind::Xlsx: return "xlsx";
    case FileKind::Ods: return "ods";
    case FileKind::Xls: return "xls";
    case FileKind::Sav: return "sav";
    case FileKind::Zsav: return "zsav";
    case FileKind::Por: return "por";
    case FileKind::Dta: return "dta";
    case FileKind::Sas7bdat: return "sas7bdat";
    case FileKind::Xpt: return "xpt";
  }
  return "csv";
}

}  // namespace Tables
