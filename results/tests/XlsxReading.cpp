/*
 * Reads a workbook back by plain text search, with no XML parser, and compares a sheet with the
 * CSV of the same data. Parts unzips the file into a map that SheetNames and Cells then search,
 * while CsvRows splits the CSV and Reference turns its positions into cell names.
 * ExpectSheetHoldsCsv brings the two sides together and reports differences as test failures. A
 * missing workbook or sheet part, by contrast, throws from the map's at().
 */
#include "XlsxReading.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace XlsxReading {
namespace {

// Goes through the text once and never looks again at what it has put out, so "&amp;lt;" becomes
// "&lt;" and not "<". Entities outside the table are copied as they stand.
std::string Decoded(const std::string& xml) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string text;
  for (std::size_t i = 0; i < xml.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (xml.compare(i, std::string(entity).size(), entity) == 0) {
        text += character;
        i += std::string(entity).size();
        replaced = true;
        break;
      }
    }
    if (!replaced) text += xml[i++];
  }
  return text;
}

// The text between <open...> and </close> from `at`, or empty.
std::string Between(const std::string& xml, std::size_t at, const std::string& open, const std::string& close) {
  // The opening is given without its ">", so that "<t" also finds a tag with attributes, such as
  // <t xml:space="preserve">. The text then starts after the next ">".
  const std::size_t start = xml.find(open, at);
  if (start == std::string::npos) return {};
  const std::size_t from = xml.find('>', start) + 1;
  return xml.substr(from, xml.find(close, from) - from);
}

// The space in front of the name keeps a search for "t" from matching the end of a longer name.
// For `<c r="B2"` and "r" the match is at 2, and 2 + 1 + 3 = 6 is where B2 starts; the 3 stands
// for the space, the equals sign and the quote. A missing attribute and an empty one both give an
// empty string.
std::string Attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 3;
  return tag.substr(from, tag.find('"', from) - from);
}

// The order must stay that of the file, since cells refer to these strings by their index. A
// workbook without this part gives an empty list.
std::vector<std::string> SharedStrings(const std::map<std::string, std::string>& parts) {
  std::vector<std::string> strings;
  const auto found = parts.find("xl/sharedStrings.xml");
  if (found == parts.end()) return strings;
  const std::string& xml = found->second;
  for (std::size_t at = xml.find("<si>"); at != std::string::npos; at = xml.find("<si>", at + 1)) {
    strings.push_back(Decoded(Between(xml, at, "<t", "</t>")));
  }
  return strings;
}

}  // namespace

std::map<std::string, std::string> Parts(const std::string& path) {
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) throw std::runtime_error(path + " is no zip");
  std::map<std::string, std::string> parts;
  for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    char name[512];
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    std::string bytes(info.uncompressed_size, '\0');
    unzOpenCurrentFile(zip);
    const int n = bytes.empty() ? 0 : unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing also checks the CRC once an entry has been read to its end, so both a damaged and a
    // short entry are caught here. The zip is closed before the throw, as no destructor would do
    // it.
    if (unzCloseCurrentFile(zip) != UNZ_OK || n != static_cast<int>(bytes.size())) {
      unzClose(zip);
      throw std::runtime_error(std::string(name) + " does not inflate whole");
    }
    parts[name] = bytes;
  }
  unzClose(zip);
  return parts;
}

std::vector<std::string> SheetNames(const std::map<std::string, std::string>& parts) {
  const std::string& xml = parts.at("xl/workbook.xml");
  std::vector<std::string> names;
  // The space after "<sheet" keeps out the enclosing <sheets> element.
  for (std::size_t at = xml.find("<sheet "); at != std::string::npos; at = xml.find("<sheet ", at + 1)) {
    names.push_back(Decoded(Attribute(xml.substr(at, xml.find('>', at) - at), "name")));
  }
  return names;
}

std::map<std::string, Cell> Cells(const std::map<std::string, std::string>& parts, int sheet) {
  const std::string& xml = parts.at("xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
  const std::vector<std::string> shared = SharedStrings(parts);
  std::map<std::string, Cell> cells;
  for (std::size_t at = xml.find("<c r=\""); at != std::string::npos; at = xml.find("<c r=\"", at + 1)) {
    const std::string tag = xml.substr(at, xml.find('>', at) - at);
    // A cell without content closes itself and has no </c>. Without this skip the search below
    // would run on to the </c> of a later cell and take that cell's value.
    if (tag.back() == '/') continue;
    const std::string type = Attribute(tag, "t");
    const std::string body = xml.substr(at, xml.find("</c>", at) - at);
    Cell cell{Kind::Text, {}};
    // A cell without a type attribute holds a number. Its digits stay text, so that the caller can
    // compare the double they give.
    if (type.empty()) {
      cell = {Kind::Number, Between(body, 0, "<v", "</v>")};
    } else if (type == "b") {
      cell = {Kind::Boolean, Between(body, 0, "<v", "</v>") == "1" ? "true" : "false"};
    } else if (type == "s") {
      // The value is an index into the shared strings; one past their end throws.
      cell.value = shared.at(std::stoul(Between(body, 0, "<v", "</v>")));
    } else {
      cell.value = Decoded(Between(body, 0, "<t", "</t>"));
    }
    cells[Attribute(tag, "r")] = cell;
  }
  return cells;
}

std::string Reference(std::size_t row, std::size_t column) {
  std::string letters;
  // Letters count from 1 with no zero digit, hence the c - 1. Column 27 starts with c = 28: 27 %
  // 26 = 1 gives B, then c = 27 / 26 = 1 gives A in front, so "AB". Column 25 gives "Z" and stops.
  for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

// A field is stored only at a comma or a CR LF outside quotes, so the text has to end in CR LF for
// its last field to count.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    // The doubled quote must be tested before the single one, which would end the quoting. In """"
    // the first quote opens, the next two add one quote and the last closes.
    if (quoted && csv[i] == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (csv[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && csv[i] == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (!quoted && csv.compare(i, 2, "\r\n") == 0) {
      rows.back().push_back(field);
      field.clear();
      // No row is begun after the final CR LF, which would otherwise leave an empty one at the
      // end.
      if (i + 2 < csv.size()) rows.emplace_back();
      ++i;
    } else {
      field += csv[i];
    }
  }
  return rows;
}

int ExpectSheetHoldsCsv(const std::map<std::string, std::string>& parts, int sheet, const std::string& csv) {
  const std::map<std::string, Cell> cells = Cells(parts, sheet);
  const std::vector<std::vector<std::string>> rows = CsvRows(csv);
  std::size_t filled = 0;
  int seventeen = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& field = rows[r][c];
      const std::string ref = Reference(r, c);
      if (field.empty()) {
        EXPECT_EQ(cells.count(ref), 0u) << ref;
        continue;
      }
      // Counted before the lookup, so the total at the end is what the CSV asks for, whether or
      // not the cell was found.
      ++filled;
      const auto found = cells.find(ref);
      if (found == cells.end()) {
        ADD_FAILURE() << "no cell " << ref << " for '" << field << "'";
        continue;
      }
      const Cell& cell = found->second;
      char* end = nullptr;
      const double number = std::strtod(field.c_str(), &end);
      // The whole field has to parse, so "12a" stays text. strtod reads Inf as well, which
      // isfinite sends on to the text branch.
      if (r > 0 && *end == '\0' && std::isfinite(number)) {
        EXPECT_EQ(cell.kind, Kind::Number) << ref << " '" << field << "'";
        // The same double, to the last bit.
        EXPECT_EQ(std::strtod(cell.value.c_str(), nullptr), number) << ref << " '" << field << "' is " << cell.value;
        char sixteen[32];
        std::snprintf(sixteen, sizeof sixteen, "%.16g", number);
        // The double of 0.30000000000000004 prints as 0.3 with 16 digits and reads back as another
        // double, so it counts.
        if (std::strtod(sixteen, nullptr) != number) ++seventeen;
      } else if (r > 0 && (field == "true" || field == "false")) {
        EXPECT_EQ(cell.kind, Kind::Boolean) << ref;
        EXPECT_EQ(cell.value, field) << ref;
      } else {
        EXPECT_EQ(cell.kind, Kind::Text) << ref << " '" << field << "'";
        EXPECT_EQ(cell.value, field) << ref;
      }
    }
  }
  // The loop looks only at places the CSV has; a cell beyond its rows or columns shows up in this
  // count.
  EXPECT_EQ(cells.size(), filled) << "cells beside the CSV's";
  return seventeen;
}

}  // namespace XlsxReading
