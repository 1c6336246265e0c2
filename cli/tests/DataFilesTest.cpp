/*
 * Runs tukey within the test process and examines what it prints. The parameterised test runs raw
 * twice, on a case's file and on its reference, turns both CSV outputs into maps through PairsOf
 * and compares them number by number. The remaining tests look for fixed text in the output and
 * messages for open choices, missing values and summary tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Tukey.h"

// tukey raw on the files that researchers have (R's CSVs and TSVs, Excel's
// and LibreOffice's workbooks, SPSS, Stata and SAS files, long and wide)
// against the same groups in the workbench's own raw CSV, which R wrote
// separately: every pair, every number within 1e-12.
namespace {

// PT_SOURCE_DIR must expand to a string literal, since it is joined to the next one by
// concatenation.
const std::string kTables = PT_SOURCE_DIR "/tables/tests/data/";
const std::string kWorkbooks = PT_SOURCE_DIR "/tables/workbook/tests/data/";
const std::string kStatFiles = PT_SOURCE_DIR "/tables/statfiles/tests/data/";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Standard input is empty, so the data must come from files named in args. The default console is
// no terminal and has Japanese as its message language, so the tests look for column and file
// names in the messages rather than for sentences.
Outcome RunTukey(std::vector<std::string> args) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = Tukey::Run(args, in, out, err, Tukey::Console{});
  return {status, out.str(), err.str()};
}

// Splits at each comma without regard to quotes, so labels must not contain one. An empty field
// between commas is kept, but one after the last comma is dropped: "a,,b," gives "a", "" and "b".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

// The pairs of a CSV by their two labels in order, each with its numbers
// as they read from the first label to the second: a pair written the
// other way round has its differences and their ends negated and swapped.
using Pairs = std::map<std::pair<std::string, std::string>, std::vector<double>>;

// Expects the column order noted below. A row with too few fields throws from at(), and a field
// that does not begin with a number throws from stod; either fails the test.
Pairs PairsOf(const std::string& csv, const std::map<std::string, std::string>& renamed) {
  std::stringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // i,j,label_i,label_j,mean_i,mean_j,n_i,n_j,diff,lower,upper,statistic,p_adj,...
  Pairs pairs;
  while (std::getline(lines, line)) {
    std::vector<std::string> f = Fields(line);
    std::string a = f.at(2), b = f.at(3);
    // Renaming comes before the ordering below, so that both files are ordered by the same labels
    // and a code never becomes part of a key.
    if (renamed.count(a)) a = renamed.at(a);
    if (renamed.count(b)) b = renamed.at(b);
    std::vector<double> v;
    // Fields 4 to 12 become v[0] to v[8]: the means, the sizes, the difference, its lower and
    // upper ends, the statistic and the p value.
    for (std::size_t k = 4; k <= 12; ++k) v.push_back(std::stod(f.at(k)));
    if (b < a) {
      std::swap(a, b);
      // Negating an interval swaps its ends: a difference of 2 from -1 to 5 becomes -2 from -5 to
      // 1. The statistic and the p value are kept as they are.
      v = {v[1], v[0], v[3], v[2], -v[4], -v[6], -v[5], v[7], v[8]};
    }
    // A pair that occurs twice keeps its last row, so repeats do not show in the map's size.
    pairs[{a, b}] = v;
  }
  return pairs;
}

struct FileCase {
  const char* name;
  // A full path, while reference is a bare name that the test looks up under kTables.
  std::string file;
  std::vector<std::string> options;
  std::string reference;
  // Labels that a file without value labels writes as codes.
  std::map<std::string, std::string> renamed = {};
};

// For the two cases whose output carries the codes; the keys are text because they are compared
// with labels from the CSV.
const std::map<std::string, std::string> kFeedCodes = {{"1", "casein"},   {"2", "horsebean"}, {"3", "linseed"},
                                                       {"4", "meatmeal"}, {"5", "soybean"},   {"6", "sunflower"}};

class DataFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(DataFile, GivesTheComparisonsOfTheWorkbenchLayout) {
  const FileCase& c = GetParam();
  std::vector<std::string> args = {"raw", c.file, "--alpha", "5", "--format", "csv"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const Outcome read = RunTukey(args);
  // Asserted before any parsing, so that a refused file shows its message instead of an exception
  // from PairsOf.
  ASSERT_EQ(read.status, 0) << read.err;
  const Outcome reference = RunTukey({"raw", kTables + c.reference, "--alpha", "5", "--format", "csv"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const Pairs got = PairsOf(read.out, c.renamed);
  const Pairs want = PairsOf(reference.out, {});
  // Equal sizes, together with finding each wanted pair below, mean that neither side has a pair
  // the other lacks.
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [pair, numbers] : want) {
    ASSERT_TRUE(got.count(pair)) << pair.first << " - " << pair.second;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      // The tolerance is relative above 1 and absolute below: 250 may differ by 2.5e-10, 0.03 by
      // 1e-12.
      EXPECT_NEAR(got.at(pair)[k], numbers[k], 1e-12 * std::max(1.0, std::fabs(numbers[k])))
          << pair.first << " - " << pair.second << ", number " << k;
    }
  }
}

// Many cases share one reference, so the same groups are read through different formats and must
// give the same numbers. Each name becomes part of a test's name, so it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DataFile,
    ::testing::Values(
        FileCase{"chickwtsCsv", kTables + "chickwts.csv", {}, "chickwts-workbench.csv"},
        FileCase{"PlantGrowthCsvWithRowNames", kTables + "PlantGrowth.csv", {}, "PlantGrowth-workbench.csv"},
        FileCase{"InsectSpraysCsv", kTables + "InsectSprays.csv", {}, "InsectSprays-workbench.csv"},
        FileCase{"warpbreaksByTension", kTables + "warpbreaks.csv", {"--group", "tension"}, "warpbreaks-workbench.csv"},
        FileCase{"airqualityWithNas",
                 kTables + "airquality.csv",
                 {"--group", "Month", "--value", "Ozone"},
                 "airquality-workbench.csv"},
        FileCase{"irisSepalLength", kTables + "iris.csv", {"--value", "Sepal.Length"}, "iris-workbench.csv"},
        FileCase{
            "japaneseTsvShiftJis", kTables + "PlantGrowth-japanese-sjis.tsv", {}, "PlantGrowth-japanese-workbench.csv"},
        FileCase{"japaneseUtf16", kTables + "PlantGrowth-japanese-utf16.txt", {}, "PlantGrowth-japanese-workbench.csv"},
        FileCase{"semicolonsDecimalCommas", kTables + "PlantGrowth-semicolon.csv", {}, "PlantGrowth-workbench.csv"},
        FileCase{"excelWide", kTables + "chickwts-wide-excel.csv", {}, "chickwts-workbench.csv"},
        FileCase{"rWideWithNas", kTables + "PlantGrowth-wide-na.csv", {}, "PlantGrowth-wide-na-workbench.csv"},
        FileCase{"rWideTsv", kTables + "PlantGrowth-wide.tsv", {}, "PlantGrowth-workbench.csv"},
        FileCase{"xlsxLibreOffice", kWorkbooks + "chickwts-libreoffice.xlsx", {}, "chickwts-workbench.csv"},
        FileCase{"xlsxOpenpyxlSheet",
                 kWorkbooks + "chickwts-openpyxl.xlsx",
                 {"--sheet", "chickwts"},
                 "chickwts-workbench.csv"},
        FileCase{"ods", kWorkbooks + "chickwts.ods", {}, "chickwts-workbench.csv"},
        FileCase{"xls", kWorkbooks + "chickwts.xls", {}, "chickwts-workbench.csv"},
        FileCase{"sav", kStatFiles + "chickwts.sav", {}, "chickwts-workbench.csv"},
        FileCase{"zsav", kStatFiles + "chickwts.zsav", {}, "chickwts-workbench.csv"},
        FileCase{"por", kStatFiles + "chickwts.por", {}, "chickwts-workbench.csv"},
        FileCase{"dta", kStatFiles + "chickwts.dta", {}, "chickwts-workbench.csv"},
        FileCase{"xpt", kStatFiles + "chickwts.xpt", {}, "chickwts-workbench.csv", kFeedCodes},
        FileCase{"sas7bdat", kStatFiles + "chickwts.sas7bdat", {}, "chickwts-workbench.csv", kFeedCodes}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A file that leaves a choice is refused with its columns; tukey columns
// lists them.
TEST(DataFiles, AChoiceIsRefusedWithTheColumnsAndListed) {
  const Outcome choice = RunTukey({"raw", kTables + "warpbreaks.csv", "--alpha", "5"});
  // Status 1 is that of bad input; a usage error would give 2.
  EXPECT_EQ(choice.status, 1);
  EXPECT_NE(choice.err.find("wool, tension"), std::string::npos) << choice.err;
  EXPECT_NE(choice.err.find("breaks"), std::string::npos) << choice.err;
  const Outcome columns = RunTukey({"columns", kTables + "airquality.csv"});
  EXPECT_EQ(columns.status, 0);
  // The 37 equals the sum of the missing values that the next test expects by month: 5 + 21 + 5 +
  // 5 + 1.
  EXPECT_NE(columns.out.find("1   Ozone    numeric     116     37"), std::string::npos) << columns.out;
  EXPECT_NE(columns.out.find("--group Month"), std::string::npos) << columns.out;
  // Here the sheet is chosen by position: 2 is chickwts, after notes. The suite above chooses it
  // by name.
  const Outcome sheets = RunTukey({"columns", kWorkbooks + "chickwts-openpyxl.xlsx", "--sheet", "2"});
  EXPECT_NE(sheets.out.find("sheets: notes, chickwts\nsheet: chickwts\nrecords: 71"), std::string::npos) << sheets.out;
}

// The NAs of each group are counted in the table's note and in the JSON.
TEST(DataFiles, MissingValuesInTheTableAndTheJson) {
  // The list ends with --format on purpose: each copy below appends its own value to it.
  const std::vector<std::string> args = {
      "raw", kTables + "airquality.csv", "--alpha", "5", "--group", "Month", "--value", "Ozone", "--format"};
  std::vector<std::string> table = args, json = args;
  table.push_back("table");
  json.push_back("json");
  EXPECT_NE(RunTukey(table).out.find("Missing values skipped: 5 (5), 6 (21), 7 (5), 8 (5), 9 (1)\n"),
            std::string::npos);
  // Month 6 has 9 values and 21 missing ones, so n leaves out the skipped records.
  EXPECT_NE(RunTukey(json).out.find("{\"label\": \"6\", \"mean\": 29.444444444444443, \"n\": 9, \"missing\": 21"),
            std::string::npos);
}

// A text among the values stops the analysis with its place; a summary
// table is for tukey summary, which reads it.
TEST(DataFiles, ATextAmongTheValuesAndASummaryTable) {
  const Outcome summary = RunTukey({"raw", kTables + "summary-japanese.csv", "--alpha", "5"});
  EXPECT_EQ(summary.status, 1);
  EXPECT_NE(summary.err.find("summary-japanese.csv"), std::string::npos);
  const Outcome summarised = RunTukey({"summary", kTables + "summary-japanese.csv", "--alpha", "5", "--format", "csv"});
  EXPECT_EQ(summarised.status, 0) << summarised.err;
  // The match starts at label_i and runs through the means and sizes to the difference, 5.032 -
  // 4.661 = 0.371.
  EXPECT_NE(summarised.out.find("対照,処理１,5.032,4.661,10,10,0.371"), std::string::npos) << summarised.out;
}

}  // namespace
