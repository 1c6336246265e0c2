#include "Xlsx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Errors.h"
#include "Formats.h"
#include "ScratchFolder.h"
#include "XlsxReading.h"

namespace {

using XlsxReading::Kind;

// Four groups of unequal means and spreads; the labels hold a comma, a
// quote and wide characters, which the CSV quotes and the sheet must not.
Statistics::Observations FourGroups() {
  return {{"A,\"x\"", "\x82\xa0\x82\xa2", "C", "D"},
          {{10.1L, 11.3L, 9.8L, 10.6L}, {12.0L, 13.4L, 12.9L}, {15.2L, 14.8L, 15.9L, 16.1L, 15.0L}, {11, 13, 12}}};
}

Statistics::Analysis AnalysisOf(const Statistics::Observations& data, Statistics::Method method,
                                Statistics::Alternative alternative = Statistics::Alternative::TwoSided) {
  Statistics::AnalysisRequest request;
  request.method = method;
  request.alternative = alternative;
  return Statistics::Analyze(Statistics::DataSet(data), request);
}

class XlsxWorkbook : public ::testing::Test {
 protected:
  ScratchFolder folder;
  const Statistics::Observations data = FourGroups();
};

// The workbook's three sheets hold the CSVs' columns and rows, each number
// the very double of the CSV: Tukey-Kramer's p-values need all 17 digits.
TEST_F(XlsxWorkbook, SheetsHoldTheCsvsWithEveryDigit) {
  const Statistics::Analysis analysis = AnalysisOf(data, Statistics::Method::TukeyKramer);
  const std::string path = folder.File("pairs.xlsx");
  Formats::WriteXlsx(path, analysis);
  const auto parts = XlsxReading::Parts(path);
  EXPECT_EQ(XlsxReading::SheetNames(parts), (std::vector<std::string>{"groups", "anova", "pairs"}));
  const int groupsSeventeen = XlsxReading::ExpectSheetHoldsCsv(parts, 1, Formats::GroupsCsv(analysis));
  const int pairsSeventeen = XlsxReading::ExpectSheetHoldsCsv(parts, 3, Formats::ComparisonsCsv(analysis));
  // Otherwise the test could not tell 16 digits from 17.
  EXPECT_GT(groupsSeventeen + pairsSeventeen, 0);

  // The adjusted p-values by name, as a reader of the sheet finds them.
  const auto pairs = XlsxReading::Cells(parts, 3);
  const auto header = XlsxReading::CsvRows(Formats::ComparisonsCsv(analysis))[0];
  std::size_t pColumn = 0;
  while (pColumn < header.size() && header[pColumn] != "p_adj") ++pColumn;
  ASSERT_LT(pColumn, header.size());
  for (std::size_t k = 0; k < analysis.comparisons.pairs.size(); ++k) {
    const XlsxReading::Cell& p = pairs.at(XlsxReading::Reference(k + 1, pColumn));
    EXPECT_EQ(p.kind, Kind::Number);
    EXPECT_EQ(std::strtod(p.value.c_str(), nullptr), *analysis.comparisons.pairs[k].adjustedP) << k;
  }
  for (const char* sheet : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"}) {
    EXPECT_NE(
        parts.at(sheet).find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
        std::string::npos)
        << sheet;
  }
}

// A one-sided interval's open end is the text Inf, as in the CSV; no
// spreadsheet number is infinite.
TEST_F(XlsxWorkbook, OneSidedIntervalsKeepInfAsText) {
  const Statistics::Analysis analysis = AnalysisOf(data, Statistics::Method::Dunnett, Statistics::Alternative::Greater);
  const std::string csv = Formats::ComparisonsCsv(analysis);
  ASSERT_NE(csv.find(",Inf,"), std::string::npos) << csv;
  const std::string path = folder.File("dunnett.xlsx");
  Formats::WriteXlsx(path, analysis);
  XlsxReading::ExpectSheetHoldsCsv(XlsxReading::Parts(path), 3, csv);
}

// The analysis of variance and the tests around it, or why a test is
// absent: summary data have no observations to rank.
TEST_F(XlsxWorkbook, AnovaSheetHoldsTheTableAndWhyATestIsAbsent) {
  const Statistics::GroupTable groups = Statistics::GroupMeans(data);
  const Statistics::Summaries summaries{
      groups, Statistics::PooledMswg(data, groups, Statistics::DegreesOfFreedom(groups.Sizes()))};
  Statistics::AnalysisRequest request;
  const Statistics::Analysis analysis = Statistics::Analyze(Statistics::DataSet(summaries), request);
  const std::string path = folder.File("summary.xlsx");
  Formats::WriteXlsx(path, analysis);
  const auto anova = XlsxReading::Cells(XlsxReading::Parts(path), 2);
  // Row 2 is between: df, then F and p in the columns statistic and p.
  const Statistics::AnovaTable& t = analysis.oneWay.anova;
  ASSERT_TRUE(t.f.value);
  EXPECT_EQ(anova.at("A2").value, "between");
  EXPECT_EQ(anova.at("B2").value, "3");
  EXPECT_EQ(std::strtod(anova.at("F2").value.c_str(), nullptr), t.f.value->f);
  EXPECT_EQ(std::strtod(anova.at("G2").value.c_str(), nullptr), t.f.value->p);
  EXPECT_EQ(std::strtod(anova.at("D4").value.c_str(), nullptr), t.ssTotal);
  // The effect sizes' intervals under the keys of the JSON.
  ASSERT_TRUE(t.etaSquaredInterval && t.omegaSquaredInterval);
  EXPECT_EQ(anova.at("A6").value, "eta_squared_lower");
  EXPECT_EQ(std::strtod(anova.at("F6").value.c_str(), nullptr), t.etaSquaredInterval->lower);
  EXPECT_EQ(anova.at("A10").value, "omega_squared_upper");
  EXPECT_EQ(std::strtod(anova.at("F10").value.c_str(), nullptr), t.omegaSquaredInterval->upper);
  EXPECT_EQ(anova.at("A14").value, "kruskal_wallis");
  EXPECT_EQ(anova.count("F14"), 0u);
  EXPECT_EQ(anova.at("H14").value, "needs the observations (summary data)");
}

// Complete or nothing: a draft that cannot be made leaves the old file as
// it was and nothing beside it; a target that cannot be written raises the
// file error.
TEST_F(XlsxWorkbook, AFailedSaveLeavesNoTraceAndRaisesTheFileError) {
  const Statistics::Analysis analysis = AnalysisOf(data, Statistics::Method::TukeyKramer);
  const std::string path = folder.File("kept.xlsx");
  WriteBytes(path, "old");
  const std::string savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", folder.File("no such folder").c_str(), 1);
  EXPECT_THROW(Formats::WriteXlsx(path, analysis), Runtime::IoError);
  savedTmp.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", savedTmp.c_str(), 1);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.xlsx"});

  try {
    Formats::WriteXlsx("/proc/x.xlsx", analysis);
    ADD_FAILURE() << "no error";
  } catch (const Runtime::IoError& e) {
    EXPECT_TRUE(e.Code() == 3 || e.Code() == 5) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists("/proc/x.xlsx"));
}

}  // namespace
