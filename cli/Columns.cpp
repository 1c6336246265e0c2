/*
 * Builds the text of the columns listing from one data file: a heading with the file and its
 * sheets, a table with a row for each column, and a last line on the layout. The file is read
 * once, and both the column profiles and the layout detection work on that same sheet. An
 * undetected layout becomes a line of the listing, so the profiles are still shown.
 */
#include "Columns.h"

#include <algorithm>
#include <vector>

#include "DataImport.h"
#include "Errors.h"
#include "Formats.h"
#include "Layout.h"

namespace Tukey {
namespace {

// Widths are a terminal's columns: a Japanese character takes two.
std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t columns = Formats::DisplayWidth(text);
  // A text that fills its width still gets one space, so neighbouring cells never touch: "missing"
  // in width 9 gets two, a name of 10 columns in width 8 gets one.
  return text + std::string(columns < width ? width - columns : 1, ' ');
}

std::string Join(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

std::string ColumnName(const Tables::Sheet& sheet, int index) {
  return sheet.columns.at(static_cast<std::size_t>(index)).name;
}

std::string LayoutLine(const Tables::Sheet& sheet) {
  try {
    const Tables::Layout layout = Tables::DetectLayout(sheet);
    switch (layout.kind) {
      case Tables::LayoutKind::Long:
        return "layout: long, groups in " + ColumnName(sheet, layout.group) + ", values in " +
               ColumnName(sheet, layout.value) + "\n";
      case Tables::LayoutKind::Wide: {
        std::vector<std::string> names;
        for (const int k : layout.columns) names.push_back(ColumnName(sheet, k));
        return "layout: wide, a column a group: " + Join(names) + "\n";
      }
      case Tables::LayoutKind::Summary: return "layout: summary, for tukey summary\n";
    }
  } catch (const Tables::Error& e) {
    // More than one reading is possible here, and the error's two values carry the candidates for
    // --group and --value in that order.
    if (e.problem() == Tables::Problem::LayoutChoice) {
      return "layout: long, to be chosen: --group " + e.values()[0] + "; --value " + e.values()[1] + "\n";
    }
    return "layout: none found\n";
  }
  return std::string();
}

}  // namespace

std::string ColumnsListing(const std::string& path, const std::string& sheetName) {
  const Tables::TableFile file = UPairlo::ReadDataFile(path, sheetName);
  std::string text = std::string("file: ") + path + " (" + Tables::FileKindName(file.kind) + ")\n";
  if (file.sheetNames.size() > 1 || !file.sheet.name.empty()) {
    text += "sheets: " + Join(file.sheetNames) + "\nsheet: " + file.sheet.name + "\n";
  }
  text += "records: " + std::to_string(file.sheet.rowNumbers.size()) + "\n\n";
  const std::vector<Tables::ColumnProfile> profiles = Tables::ProfileColumns(file.sheet);
  // 8 is the heading "column" plus two spaces; longer names widen the column by the same rule.
  std::size_t width = 8;
  for (const Tables::ColumnProfile& profile : profiles)
    width = std::max(width, Formats::DisplayWidth(profile.name) + 2);
  text += Padded("#", 4) + Padded("column", width) + Padded("kind", 12) + Padded("values", 8) + Padded("missing", 9) +
          "distinct\n";
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    const Tables::ColumnProfile& p = profiles[k];
    // Exactly 1000 is still written as a number; from 1001 on only "over 1000" is given.
    const std::string distinct = p.distinct > 1000 ? "over 1000" : std::to_string(p.distinct);
    text += Padded(std::to_string(k + 1), 4) + Padded(p.name, width) + Padded(Tables::ColumnKindName(p.kind), 12) +
            Padded(std::to_string(p.numbers + p.texts), 8) + Padded(std::to_string(p.missing), 9) + distinct + "\n";
  }
  return text + "\n" + LayoutLine(file.sheet);
}

}  // namespace Tukey
