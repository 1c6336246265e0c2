#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Methods.h"
#include "RankReferences.h"
#include "ScratchFolder.h"
#include "Tukey.h"

// tukey summary on a CSV of label,n,mean,sd: the summaries of a data set
// give the comparisons of its observations.
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunTukey(const std::vector<std::string>& args, const Tukey::Console& console = {}) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = Tukey::Run(args, in, out, err, console);
  return {status, out.str(), err.str()};
}

// A number at the full precision of the extended type, so that the summary
// file loses nothing the comparison could see.
std::string Exact(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

// The raw-data CSV of a data set (a label row, then one row of observations
// a line) and the summary CSV of its groups' sizes, means and SDs.
struct Files {
  std::string raw;
  std::string summary;
};

Files ChickwtsFiles() {
  const RankReferences::DataSet& chickwts = RankReferences::DataSets()[0];
  Files files{"obs", "label,n,mean,sd\r\n"};
  std::size_t rows = 0;
  for (const RankReferences::Group& group : chickwts.groups) {
    files.raw += std::string(",") + group.label;
    rows = std::max(rows, group.values.size());
    long double sum = 0;
    for (const double x : group.values) sum += x;
    const long double n = static_cast<long double>(group.values.size());
    const long double mean = sum / n;
    long double squares = 0;
    for (const double x : group.values) squares += (x - mean) * (x - mean);
    files.summary += std::string(group.label) + "," + std::to_string(group.values.size()) + "," + Exact(mean) + "," +
                     Exact(std::sqrt(squares / (n - 1))) + "\r\n";
  }
  files.raw += "\r\n";
  for (std::size_t k = 0; k < rows; ++k) {
    files.raw += std::to_string(k + 1);
    for (const RankReferences::Group& group : chickwts.groups) {
      files.raw += "," + (k < group.values.size() ? Exact(group.values[k]) : std::string());
    }
    files.raw += "\r\n";
  }
  return files;
}

std::vector<std::vector<std::string>> Rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// Whether a field is a number, and its value.
bool Number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// Every number of the summaries' CSV within 1e-12 of that of the
// observations, relative, and every other field the same text, for every
// method that summaries with SDs can give: Tukey-Kramer, Games-Howell and the
// other methods for unequal variances, and the classical ones.
TEST(TukeySummaryCsv, ChickwtsSummariesGiveTheComparisonsOfItsObservations) {
  ScratchFolder folder;
  const Files files = ChickwtsFiles();
  WriteBytes(folder.File("chickwts.csv"), files.raw);
  WriteBytes(folder.File("sd.csv"), files.summary);
  for (const Statistics::MethodEntry& method : Statistics::MethodTable()) {
    if (method.needs == Statistics::Needs::Observations || method.compares != Statistics::Compares::AllPairs) continue;
    const std::vector<std::string> options = {"--alpha", "5", "--format", "csv", "--method", method.key};
    std::vector<std::string> rawArgs = {"raw", folder.File("chickwts.csv")};
    std::vector<std::string> summaryArgs = {"summary", folder.File("sd.csv")};
    rawArgs.insert(rawArgs.end(), options.begin(), options.end());
    summaryArgs.insert(summaryArgs.end(), options.begin(), options.end());
    const Outcome raw = RunTukey(rawArgs);
    const Outcome summary = RunTukey(summaryArgs);
    ASSERT_EQ(raw.status, 0) << raw.err;
    ASSERT_EQ(summary.status, 0) << summary.err;

    const auto want = Rows(raw.out);
    const auto have = Rows(summary.out);
    ASSERT_EQ(want.size(), 16u) << method.key;  // the header and 15 pairs
    ASSERT_EQ(have.size(), want.size()) << method.key;
    EXPECT_EQ(have[0], want[0]) << method.key;
    int numbers = 0;
    for (std::size_t r = 1; r < want.size(); ++r) {
      ASSERT_EQ(have[r].size(), want[r].size()) << method.key << " row " << r;
      for (std::size_t c = 0; c < want[r].size(); ++c) {
        double a = 0;
        double b = 0;
        if (Number(want[r][c], a) && Number(have[r][c], b)) {
          EXPECT_LE(std::fabs(a - b), 1e-12 * std::fabs(a)) << method.key << " " << want[0][c] << " of row " << r
                                                            << ": " << have[r][c] << " instead of " << want[r][c];
          ++numbers;
        } else {
          EXPECT_EQ(have[r][c], want[r][c]) << method.key << " " << want[0][c] << " of row " << r;
        }
      }
    }
    // i, j, the means and sizes, the difference and at least the statistic.
    EXPECT_GE(numbers, 15 * 8) << method.key;
  }
}

// The reader's errors reach standard error in the user's language.
TEST(TukeySummaryCsv, ErrorsNameTheLineInTheUsersLanguage) {
  ScratchFolder folder;
  const std::string path = folder.File("sd.csv");
  WriteBytes(path, "\xEF\xBB\xBFlabel,n,mean,sd\r\nA,5,10.2,1.5\r\nB,5,12.5\r\n");
  Tukey::Console english;
  english.language = Runtime::Language::English;
  const Outcome r = RunTukey({"summary", path, "--alpha", "5"}, english);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Line 3 has 3 fields: label,n,mean,sd needs 4\n");
}

}  // namespace
