/*
 * Runs bytes through reading, layout detection and arranging, and returns the first broken rule as
 * a message, or nullopt when all hold. The sheet is checked before a layout is sought, since the
 * later bound counts its records. A detected layout then leads either to summaries, which must
 * have an SD, or to groups, whose values and counts are checked. A Tables::Error is an accepted
 * outcome once the sheet has been read, provided it carries values or reports Empty.
 */
#include "DelimitedCheck.h"

#include <cmath>
#include <exception>

#include "Delimited.h"
#include "Layout.h"

namespace Fuzzing {
namespace {

std::optional<std::string> CheckSheet(const Tables::Sheet& sheet) {
  for (const Tables::Column& column : sheet.columns) {
    if (column.cells.size() != sheet.rowNumbers.size()) return "column " + column.name + " is of another length";
  }
  for (std::size_t r = 1; r < sheet.rowNumbers.size(); ++r) {
    // Equal numbers fail too, while gaps pass: 2, 3, 7 is accepted and 2, 2 is not.
    if (sheet.rowNumbers[r] <= sheet.rowNumbers[r - 1]) return std::string("row numbers do not rise");
  }
  return std::nullopt;
}

std::optional<std::string> CheckGroups(const Tables::Sheet& sheet, const Tables::GroupedData& data) {
  std::size_t counted = static_cast<std::size_t>(data.withoutGroup);
  for (const Tables::Group& group : data.groups) {
    if (group.values.size() != group.texts.size()) return "group " + group.label + " has texts of another count";
    for (const double value : group.values) {
      if (!std::isfinite(value)) return "group " + group.label + " holds a value that is not finite";
    }
    // Tested before the cast below, where a negative count would wrap to a huge one.
    if (group.missing < 0) return "group " + group.label + " counts fewer than no missing values";
    counted += group.values.size() + static_cast<std::size_t>(group.missing);
  }
  // A long sheet has a value a record, a wide one a cell a record and group.
  const std::size_t bound = sheet.rowNumbers.size() * std::max<std::size_t>(1, data.groups.size());
  // Ten records and three groups allow 30; with no groups the factor stays 1, so ten records
  // without a group still fit.
  if (counted > bound) return std::string("more values and missing values than cells");
  return std::nullopt;
}

// A request of the columns taken from the sheet's own names, as a user
// would name them: none, the first, or the first two.
Tables::LayoutRequest RequestFor(const Tables::Sheet& sheet, unsigned char choice) {
  Tables::LayoutRequest request;
  if (sheet.columns.empty()) return request;
  // A choice of 4 leaves 1 and asks for the group alone; 5 leaves 2 and asks for the value as
  // well, unless the sheet has a single column.
  if (choice % 3 >= 1) request.group = sheet.columns[0].name;
  if (choice % 3 == 2 && sheet.columns.size() > 1) request.value = "2";
  return request;
}

}  // namespace

std::optional<std::string> CheckDelimitedTables(const std::string& bytes) {
  try {
    const Tables::Sheet sheet = Tables::ReadDelimited(bytes);
    if (std::optional<std::string> difference = CheckSheet(sheet)) return difference;
    // The last byte stays part of the parsed text as well, so the input alone fixes the request
    // and a failure can be repeated.
    const unsigned char choice = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
    try {
      const Tables::Layout layout = Tables::DetectLayout(sheet, RequestFor(sheet, choice));
      if (layout.kind == Tables::LayoutKind::Summary) {
        for (const Tables::SummaryRecord& record : Tables::ArrangeSummaries(sheet, layout)) {
          if (!record.sd) return std::string("a summary record without its SD");
        }
        return std::nullopt;
      }
      return CheckGroups(sheet, Tables::ArrangeGroups(sheet, layout));
    } catch (const Tables::Error& e) {
      if (e.values().empty() && e.problem() != Tables::Problem::Empty) return std::string("an error without values");
      return std::nullopt;
    }
  } catch (const std::exception& e) {
    // A Tables::Error from ReadDelimited ends here too, because the inner try starts only after
    // the reading.
    return std::string("escaped: ") + e.what();
  } catch (...) {
    return std::string("escaped: something that is no std::exception");
  }
}

}  // namespace Fuzzing
