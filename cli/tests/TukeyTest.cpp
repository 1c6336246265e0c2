#include "Tukey.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "KnownSearches.h"
#include "NumberFormat.h"
#include "ScratchFolder.h"
#include "WorkedExamples.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunTukey(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Tukey::Run(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(TukeyQ, PrintsQAndLogsTheSearchOnStandardError) {
  const Outcome r = RunTukey({"q", "0.05", "3", "30", "--log"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3.48642\n");
  EXPECT_EQ(r.err, JoinedLog(kLogK3Df30Alpha05, "\n") + "\n");
}

TEST(TukeyQ, DigitsOptionAndQuietByDefault) {
  const Outcome r = RunTukey({"q", "--digits", "8", "0.05", "3", "30"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3.4864201\n");
  EXPECT_EQ(r.err, "");
}

TEST(TukeyQ, ReadsAndWritesTheLocaleSeparator) {
  const Runtime::NumberFormat saved = Runtime::ProgramNumberFormat();
  Runtime::ProgramNumberFormat().decimalSeparator = ',';
  const Outcome comma = RunTukey({"q", "0,05", "3", "30"});
  const Outcome point = RunTukey({"q", "0.05", "3", "30"});
  Runtime::ProgramNumberFormat() = saved;
  EXPECT_EQ(comma.out, "3,48642\n");
  EXPECT_EQ(point.status, 1);
  EXPECT_EQ(point.err, "'0.05' は浮動小数点数ではありません\n");
}

TEST(TukeyQ, AnyDegreesOfFreedomACountCanHold) {
  // The limit nu -> infinity is 3.31449; the largest count lies within 1e-9 of it.
  const Outcome beyondDirect = RunTukey({"q", "0.05", "3", "2855"});
  const Outcome largest = RunTukey({"q", "0.05", "3", "2147483647"});
  EXPECT_EQ(beyondDirect.status, 0);
  EXPECT_EQ(beyondDirect.out, "3.31623\n");
  EXPECT_EQ(largest.status, 0);
  EXPECT_EQ(largest.out, "3.31449\n");
}

struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string message;  // the first line on standard error
};

class TukeyFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TukeyFailure, ReportsOnStandardErrorWithItsStatus) {
  const FailureCase& c = GetParam();
  const Outcome r = RunTukey(c.args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
}

const std::string kGroups = "群の数は 2 以上 1000 以下で指定してください";
const std::string kAlpha = "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください";

const FailureCase kFailures[] = {
    {"DfZero", {"q", "0.05", "3", "0"}, 1, "0 による浮動小数点数除算"},
    {"DfNegative", {"q", "0.05", "3", "-1"}, 1, "不正な浮動小数点数演算命令"},
    {"OneGroup", {"q", "0.05", "1", "30"}, 1, kGroups},
    {"AlphaZero", {"q", "0", "3", "30"}, 1, kAlpha},
    {"AlphaAboveOne", {"q", "1.5", "3", "30"}, 1, kAlpha},
    {"AlphaNotANumber", {"q", "abc", "3", "30"}, 1, "'abc' は浮動小数点数ではありません"},
    {"GroupsNotAnInteger", {"q", "0.05", "3.5", "30"}, 1, "'3.5' は整数ではありません"},
    {"DfNotAnInteger", {"q", "0.05", "3", "３０"}, 1, "'３０' は整数ではありません"},
    {"DigitsNotAnInteger", {"q", "0.05", "3", "30", "--digits", "x"}, 1, "'x' は整数ではありません"},
    {"DigitsOutOfRange", {"q", "0.05", "3", "30", "--digits", "19"}, 2,
     "tukey: --digits must be from 2 to 18"},
    {"DigitsMissing", {"q", "0.05", "3", "30", "--digits"}, 2, "tukey: --digits needs a value"},
    {"TooFewOperands", {"q", "0.05", "3"}, 2, "tukey: q needs ALPHA, A and DF or -"},
    {"TooManyOperands", {"q", "0.05", "3", "30", "4"}, 2, "tukey: q needs ALPHA, A and DF or -"},
    {"UnknownOption", {"q", "0.05", "3", "30", "--quick"}, 2, "tukey: unknown option --quick"},
    {"FastHasNoLog", {"q", "0.05", "3", "30", "--fast", "--log"}, 2, "tukey: q --fast has no search log"},
    {"FastDfZero", {"q", "0.05", "3", "0", "--fast"}, 1, "自由度は 0.01 以上で指定してください"},
    {"FastAlphaOne", {"q", "1", "3", "30", "--fast"}, 1, "有意水準は 0 より大きく 1 未満で指定してください"},
    {"TailDfNegative", {"p", "3", "3", "-2.5"}, 1, "自由度は 0.01 以上で指定してください"},
    {"TailDfTooFew", {"p", "3", "3", "0.009"}, 1, "自由度は 0.01 以上で指定してください"},
    {"TailTooManyGroups", {"p", "3", "1001", "30"}, 1, kGroups},
    {"TailQNotANumber", {"p", "x", "3", "30"}, 1, "'x' は浮動小数点数ではありません"},
    {"TailNoLog", {"p", "3", "3", "30", "--log"}, 2, "tukey: p takes no --alpha, -o, --log or --fast"},
    {"TailTooFewOperands", {"p", "3", "3"}, 2, "tukey: p needs Q, A and DF or -"},
    {"UnknownCommand", {"z", "1"}, 2, "tukey: unknown command z"},
    {"UnknownFormat", {"summary", "f.txt", "--alpha", "5", "--format", "xml"}, 2,
     "tukey: --format must be report, table, csv or json"},
    {"NoCommand", {}, 2, "tukey: no command given"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TukeyFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The printed tail, read back, against two groups' exact tail: for two
// groups Q = sqrt(2) |t|, so P(Q > q) = 2 P(t > q / sqrt(2)), and the normal's
// erfc(q / 2) for infinitely many degrees of freedom.
TEST(TukeyP, PrintsTheUpperTailForAnyDegreesOfFreedom) {
  const Outcome limit = RunTukey({"p", "40", "2", "inf"});
  EXPECT_EQ(limit.status, 0);
  EXPECT_NEAR(std::strtod(limit.out.c_str(), nullptr) / std::erfc(20.0), 1, 1e-5) << limit.out;

  const Outcome decimal = RunTukey({"p", "25", "2", "117.5", "--digits", "12"});
  const boost::math::students_t_distribution<double> student(117.5);
  const double exact = 2 * boost::math::cdf(boost::math::complement(student, 25 / std::sqrt(2.0)));
  EXPECT_EQ(decimal.status, 0);
  EXPECT_NEAR(std::strtod(decimal.out.c_str(), nullptr) / exact, 1, 1e-10) << decimal.out;
}

TEST(TukeyP, TheEnginesCriticalValueGivesItsLevel) {
  // q from tukey q 0.05 3 30 --digits 12.
  EXPECT_EQ(RunTukey({"p", "3.48642006471", "3", "30"}).out, "0.05\n");
  EXPECT_EQ(RunTukey({"p", "0", "3", "30"}).out, "1\n");
}

TEST(TukeyQ, FastInvertsTheTailWithoutALog) {
  const Outcome r = RunTukey({"q", "0.05", "3", "30", "--fast", "--digits", "10"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3.486420065\n");
  EXPECT_EQ(r.err, "");
  // The published limit for infinitely many degrees of freedom.
  EXPECT_EQ(RunTukey({"q", "0.05", "3", "inf", "--fast"}).out, "3.31449\n");
}

TEST(TukeyBatch, OneResultPerLineAndNAWithTheLineNumber) {
  const Outcome r = RunTukey({"p", "-"}, "3.48642006471 3 30\nabc 3 30\n\n40\t2 inf\r\n1 2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0.05\nNA\nNA\n5.39587E-176\nNA\n");
  EXPECT_EQ(r.err,
            "tukey: line 2: 'abc' は浮動小数点数ではありません\n"
            "tukey: line 3: expected Q, A and DF\n"
            "tukey: line 5: expected Q, A and DF\n");
}

TEST(TukeyBatch, QuantilesFastOrSearchedAndAllGoodExitsZero) {
  const Outcome fast = RunTukey({"q", "-", "--fast"}, "0.05 3 30\n0.05 3 inf\n");
  EXPECT_EQ(fast.status, 0);
  EXPECT_EQ(fast.out, "3.48642\n3.31449\n");
  const Outcome searched = RunTukey({"q", "-"}, "0.05 3 30\n0.05 3 0\n");
  EXPECT_EQ(searched.status, 1);
  EXPECT_EQ(searched.out, "3.48642\nNA\n");
  EXPECT_EQ(searched.err, "tukey: line 2: 0 による浮動小数点数除算\n");
}

TEST(Tukey, HelpGoesToStandardOutput) {
  const Outcome r = RunTukey({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: tukey q ALPHA A DF", 0), 0u);
}

TEST(Tukey, VersionGoesToStandardOutputWithTheProgramsName) {
  const Outcome r = RunTukey({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "tukey " PT_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace

namespace {

class TukeyAnalysis : public ::testing::Test {
 protected:
  ScratchFolder folder;
};

TEST_F(TukeyAnalysis, SummaryWritesTheWorkedExampleToStandardOutput) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, kSummaryExampleFile);
  const Outcome r = RunTukey({"summary", input, "--alpha", "5"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, SummaryExampleReport());
  EXPECT_EQ(r.err, "");
}

// The worked example as data: the same decisions as the report, with the
// adjusted p-values and the grouping letters (C, the largest mean, gets a).
TEST_F(TukeyAnalysis, CsvAndJsonCarryTheComparisonsAsData) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, kSummaryExampleFile);
  const Outcome csv = RunTukey({"summary", input, "--alpha", "5", "--format", "csv"});
  EXPECT_EQ(csv.status, 0);
  std::vector<std::string> rows;
  std::istringstream lines(csv.out);
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(line.back(), '\r');
    rows.push_back(line.substr(0, line.size() - 1));
  }
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "i,j,label_i,label_j,mean_i,mean_j,n_i,n_j,diff,lower,upper,statistic,p_adj,significant");
  EXPECT_EQ(rows[1].substr(0, 30), "1,2,A,B,10.2,12.5,5,5,-2.3,-5.");
  EXPECT_EQ(rows[1].substr(rows[1].size() - 6), ",false");
  EXPECT_EQ(rows[2].substr(rows[2].size() - 5), ",true");
  const double pAC = std::strtod(rows[2].substr(rows[2].rfind(',', rows[2].size() - 6) + 1).c_str(), nullptr);
  EXPECT_GT(pAC, 0.0015);
  EXPECT_LT(pAC, 0.0025);

  const Outcome json = RunTukey({"summary", input, "--alpha", "5", "--format", "json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("{\"label\": \"A\", \"mean\": 10.2, \"n\": 5, \"letters\": \"b\"}"), std::string::npos);
  EXPECT_NE(json.out.find("\"letters\": \"ab\"}"), std::string::npos);
  EXPECT_NE(json.out.find("{\"label\": \"C\", \"mean\": 15.1, \"n\": 4, \"letters\": \"a\"}"), std::string::npos);
  EXPECT_NE(json.out.find("\"df\": 11,"), std::string::npos);
}

// The table for reading: columns aligned for a terminal, where the Japanese
// label takes two columns a character.
TEST_F(TukeyAnalysis, TableAlignsWideLabelsAndShowsLettersAndPValues) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, "2.5\r\n3\r\nA\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\n\x82\xa0\x82\xa2\r\n15.1\r\n4\r\n");
  const Outcome r = RunTukey({"summary", input, "--alpha", "5", "--format", "table"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Tukey-Kramer comparisons at alpha = 0.05\n"
            "MSWG = 2.5   df = 11   q = 3.81959\n"
            "\n"
            "Group  Mean  n  Letters\n"
            "A      10.2  5  b\n"
            "B      12.5  5  ab\n"
            "あい   15.1  4  a\n"
            "\n"
            "Pair      Difference     Lower     Upper    p adj  Decision\n"
            "A - B           -2.3  -5.00086  0.400857  0.09784  NS\n"
            "A - あい        -4.9  -7.76469  -2.03531  0.00196  S\n"
            "B - あい        -2.6  -5.46469  0.264691  0.07617  NS\n");
}

TEST_F(TukeyAnalysis, LabelsAreUtf8AndQuotedAndABadOneIsNamed) {
  const std::string input = folder.File("labels.txt");
  // Group 1 "A,"x", group 2 "あい" in Shift-JIS.
  WriteBytes(input, "2.5\r\n2\r\nA,\"x\r\n10.2\r\n5\r\n\x82\xa0\x82\xa2\r\n12.5\r\n5\r\n");
  const std::string output = folder.File("pairs.csv");
  const Outcome r = RunTukey({"summary", input, "--alpha", "5", "--format", "csv", "-o", output});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  const std::string file = ReadBytes(output);
  EXPECT_NE(file.find("\r\n1,2,\"A,\"\"x\",あい,10.2,"), std::string::npos) << file;

  const std::string bad = folder.File("bad.txt");
  WriteBytes(bad, "2.5\r\n2\r\n\x82\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\n");
  const Outcome refused = RunTukey({"summary", bad, "--alpha", "5", "--format", "json"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "群 1 のラベルは Shift-JIS (コードページ 932) として正しくありません\n");
}

TEST_F(TukeyAnalysis, RawWritesTheReportFileWithTheLog) {
  const std::string input = folder.File("raw.csv");
  const std::string report = folder.File("report.txt");
  WriteBytes(input, kRawExampleCsv);
  const Outcome r = RunTukey({"raw", input, "--alpha", "5", "-o", report, "--log"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("Calculation Started\nx = ", 0), 0u);
  const std::string start = RawExampleReportStart();
  EXPECT_EQ(ReadBytes(report).substr(0, start.size()), start);
}

TEST_F(TukeyAnalysis, FailuresGoToStandardErrorAndLeaveTheReportAlone) {
  const std::string input = folder.File("groups.txt");
  const std::string report = folder.File("report.txt");
  WriteBytes(report, "earlier\r\n");

  WriteBytes(input, "2\r\n2\r\nA\r\n\r\n5\r\nB\r\n1\r\n5\r\n");
  Outcome r = RunTukey({"summary", input, "--alpha", "5", "-o", report});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Possible Error ===>  Cells[1,2] =    Cells[1,3] = 5\n");

  WriteBytes(input, "2\r\n2\r\nA\r\n1\r\n1\r\nB\r\n2\r\n1\r\n");  // nu = 0
  r = RunTukey({"summary", input, "--alpha", "5", "-o", report});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "0 による浮動小数点数除算\n");

  r = RunTukey({"summary", folder.File("absent.txt"), "--alpha", "5", "-o", report});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ファイルが見つかりません\n");

  r = RunTukey({"raw", input, "--alpha", "abc", "-o", report});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'abc' は浮動小数点数ではありません\n");

  EXPECT_EQ(ReadBytes(report), "earlier\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"groups.txt", "report.txt"}));
}

TEST_F(TukeyAnalysis, UsageErrors) {
  EXPECT_EQ(RunTukey({"summary", "x.txt"}).status, 2);                        // no --alpha
  EXPECT_EQ(RunTukey({"raw", "--alpha", "5"}).status, 2);                     // no file
  EXPECT_EQ(RunTukey({"summary", "x.txt", "--alpha", "5", "--digits", "4"}).status, 2);
  EXPECT_EQ(RunTukey({"q", "0.05", "3", "30", "-o", "out.txt"}).status, 2);
  EXPECT_EQ(RunTukey({"raw", "x.csv", "--alpha"}).status, 2);
}

}  // namespace
