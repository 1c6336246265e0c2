#include "Delimited.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "Cp932.h"

namespace Tables {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The records looked at to find the delimiter: enough to see through a
// preamble of a line or two, few enough to cost nothing on a large file.
constexpr std::size_t kRecordsToSniff = 50;

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 after its mark; an unpaired surrogate becomes U+FFFD, an odd last
// byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t at) {
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    std::uint32_t code = unit(at);
    if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
      const std::uint32_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      } else {
        code = 0xFFFD;
      }
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// The records of the text, each a list of fields, with the line each starts
// on. `limit` stops after that many records.
struct Records {
  std::vector<std::vector<std::string>> fields;
  std::vector<std::int64_t> lines;
};

Records SplitRecords(std::string_view text, char delimiter, std::size_t limit) {
  Records records;
  std::vector<std::string> record;
  std::string field;
  std::int64_t line = 1;
  std::int64_t recordLine = 1;
  bool quoted = false;
  bool fieldStarted = false;
  auto endRecord = [&] {
    if (fieldStarted || !record.empty() || !field.empty()) {
      record.push_back(std::move(field));
      records.fields.push_back(std::move(record));
      records.lines.push_back(recordLine);
    }
    record.clear();
    field.clear();
    fieldStarted = false;
  };
  for (std::size_t at = 0; at < text.size() && records.fields.size() < limit; ++at) {
    const char c = text[at];
    if (quoted) {
      if (c == '"') {
        if (at + 1 < text.size() && text[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
    } else if (c == '"' && field.find_first_not_of(" \t") == std::string::npos) {
      // A quote opens a field only at its start (after blanks); elsewhere
      // it is an ordinary character, as spreadsheets read it.
      field.clear();
      quoted = true;
      fieldStarted = true;
    } else if (c == delimiter) {
      record.push_back(std::move(field));
      field.clear();
      fieldStarted = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      endRecord();
      ++line;
      recordLine = line;
    } else {
      field += c;
    }
  }
  if (records.fields.size() < limit) endRecord();
  return records;
}

// How consistently a delimiter splits the first records: the number of
// records that have the most common field count, when that count is above
// one.
std::size_t Consistency(std::string_view text, char delimiter) {
  const Records records = SplitRecords(text, delimiter, kRecordsToSniff);
  std::map<std::size_t, std::size_t> counts;
  for (const auto& record : records.fields) ++counts[record.size()];
  std::size_t best = 0;
  for (const auto& [fields, records] : counts) {
    if (fields > 1) best = std::max(best, records);
  }
  return best;
}

bool HoldsNumber(const std::vector<std::string>& record, bool decimalComma) {
  return std::any_of(record.begin(), record.end(), [&](const std::string& text) {
    return ClassifyText(text, decimalComma).kind == CellKind::Number;
  });
}

}  // namespace

std::string DelimitedTextAsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == kUtf8Mark) return std::string(bytes.substr(3));
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return Utf16ToUtf8(bytes.substr(2), true);
  Runtime::Utf8Scan scan;
  scan.Add(bytes);
  if (scan.WellFormed()) return std::string(bytes);
  return Runtime::Cp932ToUtf8(bytes);
}

char FindDelimiter(std::string_view utf8) {
  char best = ',';
  std::size_t bestConsistency = 0;
  for (const char delimiter : {'\t', ';', ','}) {
    const std::size_t consistency = Consistency(utf8, delimiter);
    if (consistency > bestConsistency) {
      best = delimiter;
      bestConsistency = consistency;
    }
  }
  return best;
}

Sheet ReadDelimited(std::string_view bytes) {
  const std::string text = DelimitedTextAsUtf8(bytes);
  const char delimiter = FindDelimiter(text);
  const bool decimalComma = delimiter == ';';
  Records records = SplitRecords(text, delimiter, SIZE_MAX);
  Sheet sheet;
  if (records.fields.empty()) return sheet;

  std::size_t width = 0;
  for (const auto& record : records.fields) width = std::max(width, record.size());
  sheet.header = !HoldsNumber(records.fields.front(), decimalComma);
  std::vector<std::string> names;
  if (sheet.header) {
    names = std::move(records.fields.front());
    // R's write.table: the header has no field over the row names.
    if (records.fields.size() > 1 && names.size() + 1 == records.fields[1].size()) names.insert(names.begin(), "");
  }
  for (std::size_t c = names.size(); c < width; ++c) names.push_back(std::to_string(c + 1));

  const std::size_t first = sheet.header ? 1 : 0;
  const std::size_t count = records.fields.size() - first;
  sheet.columns.resize(width);
  for (std::size_t c = 0; c < width; ++c) {
    sheet.columns[c].name = names[c];
    sheet.columns[c].cells.reserve(count);
  }
  sheet.rowNumbers.reserve(count);
  for (std::size_t r = first; r < records.fields.size(); ++r) {
    std::vector<std::string>& record = records.fields[r];
    for (std::size_t c = 0; c < width; ++c) {
      sheet.columns[c].cells.push_back(c < record.size() ? ClassifyText(std::move(record[c]), decimalComma) : Cell());
    }
    sheet.rowNumbers.push_back(records.lines[r]);
  }
  return sheet;
}

}  // namespace Tables
