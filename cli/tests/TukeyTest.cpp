/*
 * Runs the command line through Tukey::Run in the test's own process and checks the exit status,
 * the standard output and the standard error that come back. Arguments and input text go in as
 * strings through RunTukey, and what the run printed comes out in an Outcome. Tests of the file
 * commands write their input into the fixture's scratch folder, pass its path, and read written
 * reports, images and workbooks back from there. Status 0 stands for success, 1 for a value or
 * file that was refused and 2 for wrong usage. A default console gives the Japanese messages, so
 * English is asked for explicitly.
 */
#include "Tukey.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Cp932.h"
#include "KnownSearches.h"
#include "Methods.h"
#include "NumberFormat.h"
#include "ScratchFolder.h"
#include "WorkedExamples.h"
#include "XlsxReading.h"

namespace {

// What one run leaves behind. The two streams are kept apart so that a test can require one of
// them to be empty, which is how results are shown not to mix with logs or messages.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The plot's module is the one built beside the tests.
Outcome RunTukey(const std::vector<std::string>& args, const std::string& input = "", Tukey::Console console = {}) {
  // The console is a copy, so filling it in leaves the caller's object alone. Tests that build a
  // console for its terminal, character set or language therefore need not name the plot module.
  if (console.plotModule.empty()) console.plotModule = PT_PLOT_MODULE;
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  // The status is taken before the streams are read, so the two strings hold everything the run
  // wrote.
  const int status = Tukey::Run(args, in, out, err, console);
  return {status, out.str(), err.str()};
}

// The log is compared whole and standard output must hold the number alone, so a log line that
// strayed to standard output would fail here. The value has six significant digits without
// --digits: 3.48642006471 prints as 3.48642.
TEST(TukeyQ, PrintsQAndLogsTheSearchOnStandardError) {
  const Outcome r = RunTukey({"q", "0.05", "3", "30", "--log"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3.48642\n");
  EXPECT_EQ(r.err, JoinedLog(kLogK3Df30Alpha05, "\n") + "\n");
}

// Eight significant digits of 3.48642006471 are 3.4864201, the last digit rounded up from
// 3.48642006. The option stands before the operands here, while other tests put it after them, and
// both places must work.
TEST(TukeyQ, DigitsOptionAndQuietByDefault) {
  const Outcome r = RunTukey({"q", "--digits", "8", "0.05", "3", "30"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3.4864201\n");
  EXPECT_EQ(r.err, "");
}

TEST(TukeyQ, ReadsAndWritesTheLocaleSeparator) {
  // ProgramNumberFormat gives access to one format shared by the whole process. The saved value
  // must be a copy: a reference would change along with the next line, and nothing would be left
  // to restore.
  const Runtime::NumberFormat saved = Runtime::ProgramNumberFormat();
  Runtime::ProgramNumberFormat().decimalSeparator = ',';
  const Outcome comma = RunTukey({"q", "0,05", "3", "30"});
  const Outcome point = RunTukey({"q", "0.05", "3", "30"});
  // The format is put back before the checks, so neither a failed check nor the tests that follow
  // see a decimal comma.
  Runtime::ProgramNumberFormat() = saved;
  EXPECT_EQ(comma.out, "3,48642\n");
  // With the comma in force the point is no longer a separator, so 0.05 is refused as text that is
  // no number instead of being read in a second way.
  EXPECT_EQ(point.status, 1);
  EXPECT_EQ(point.err, "'0.05' は浮動小数点数ではありません\n");
}

TEST(TukeyQ, AnyDegreesOfFreedomACountCanHold) {
  // The limit nu -> infinity is 3.31449; the largest count lies within 1e-9 of it.
  const Outcome beyondDirect = RunTukey({"q", "0.05", "3", "2855"});
  // 2147483647 is 2^31 - 1, the largest value of a signed 32-bit integer. It must give an answer,
  // not overflow or run without end.
  const Outcome largest = RunTukey({"q", "0.05", "3", "2147483647"});
  EXPECT_EQ(beyondDirect.status, 0);
  EXPECT_EQ(beyondDirect.out, "3.31623\n");
  EXPECT_EQ(largest.status, 0);
  EXPECT_EQ(largest.out, "3.31449\n");
}

// One command line that must fail. The name becomes the last part of the test's name, so it has to
// be unique within the table and made of ASCII letters, digits and underscores.
struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string message;  // the first line on standard error
};

// Adds nothing of its own; it ties the table's row type to the parameterised test below.
class TukeyFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TukeyFailure, ReportsOnStandardErrorWithItsStatus) {
  const FailureCase& c = GetParam();
  const Outcome r = RunTukey(c.args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, "");
  // Only the first line is compared, since a usage error may be followed by more text. Without a
  // line end, find gives npos and substr then takes the whole text.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
}

// Shared by q and p, which refuse a number of groups in the same words: 1 for q and 1001 for p.
// These strings must stand above kFailures, because objects of one source file are built in the
// order of their definitions and the table copies them.
const std::string kGroups = "群の数は 2 以上 1000 以下で指定してください";
// The lower bound belongs to the range and the upper one does not. This is the searched quantile's
// range; with --fast the message for a level outside the range is a different one, as FastAlphaOne
// shows.
const std::string kAlpha = "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください";

// Operands and option values that cannot be read or computed with end in status 1, a wrong command
// line in 2. So --digits x is 1, being no integer, while --digits 19 is 2, being an integer
// outside 2 to 18. The same df of 0 gives a division message from the search and a range message
// with --fast. Full-width digits are not accepted as an integer.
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
    {"DigitsOutOfRange", {"q", "0.05", "3", "30", "--digits", "19"}, 2, "tukey: --digits must be from 2 to 18"},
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
    {"TailNoLog", {"p", "3", "3", "30", "--log"}, 2, "tukey: p takes no --log"},
    {"TailTooFewOperands", {"p", "3", "3"}, 2, "tukey: p needs Q, A and DF or -"},
    {"UnknownCommand", {"z", "1"}, 2, "tukey: unknown command z"},
    {"UnknownFormat",
     {"summary", "f.txt", "--alpha", "5", "--format", "xml"},
     2,
     "tukey: --format must be report, table, csv, json, xlsx, apa or apa-html"},
    {"XlsxNeedsAFile",
     {"summary", "f.txt", "--alpha", "5", "--format", "xlsx"},
     2,
     "tukey: --format xlsx needs -o FILE.xlsx"},
    {"XlsxNotToStandardOutput",
     {"summary", "f.txt", "--alpha", "5", "--format", "xlsx", "-o", "-"},
     2,
     "tukey: --format xlsx needs -o FILE.xlsx"},
    {"NoCommand", {}, 2, "tukey: no command given"},
};

// The lambda names each test after its row, as in
// Cases/TukeyFailure.ReportsOnStandardErrorWithItsStatus/DfZero. Without it they would be
// numbered, and inserting a row would rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, TukeyFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The printed tail, read back, against two groups' exact tail: for two
// groups Q = sqrt(2) |t|, so P(Q > q) = 2 P(t > q / sqrt(2)), and the normal's
// erfc(q / 2) for infinitely many degrees of freedom.
TEST(TukeyP, PrintsTheUpperTailForAnyDegreesOfFreedom) {
  // A q of 40 puts the tail near 5.4e-176, so a method that subtracts a cumulative probability
  // from 1 would print 0 here.
  const Outcome limit = RunTukey({"p", "40", "2", "inf"});
  EXPECT_EQ(limit.status, 0);
  // The ratio to the exact value is tested, not the difference: against a number this small any
  // absolute tolerance would accept zero. Six printed digits are off by at most 5e-6 of the value,
  // which the bound of 1e-5 allows.
  EXPECT_NEAR(std::strtod(limit.out.c_str(), nullptr) / std::erfc(20.0), 1, 1e-5) << limit.out;

  // A df with a fraction, which p accepts although q without --fast wants an integer. Twelve
  // digits round by at most 5e-12 of the value, well inside the bound of 1e-10.
  const Outcome decimal = RunTukey({"p", "25", "2", "117.5", "--digits", "12"});
  const boost::math::students_t_distribution<double> student(117.5);
  // The complement computes the upper tail directly. At t = 25 / 1.41421 = 17.68 the tail lies far
  // below 2.2e-16, the spacing of doubles at 1, so 1 - cdf would lose it completely.
  const double exact = 2 * boost::math::cdf(boost::math::complement(student, 25 / std::sqrt(2.0)));
  EXPECT_EQ(decimal.status, 0);
  EXPECT_NEAR(std::strtod(decimal.out.c_str(), nullptr) / exact, 1, 1e-10) << decimal.out;
}

// Ties the two commands together: what q finds for the level 0.05, fed to p with the same groups
// and df, must lead back to 0.05.
TEST(TukeyP, TheEnginesCriticalValueGivesItsLevel) {
  // q from tukey q 0.05 3 30 --digits 12.
  EXPECT_EQ(RunTukey({"p", "3.48642006471", "3", "30"}).out, "0.05\n");
  // The lower end of the range: Q is not negative, so the whole probability lies above 0, and it
  // prints as a plain 1.
  EXPECT_EQ(RunTukey({"p", "0", "3", "30"}).out, "1\n");
}

// Ten digits of the searched value 3.48642006471 are 3.486420065, so the fast way must agree with
// the search to that many digits. An infinite df is given as inf.
TEST(TukeyQ, FastInvertsTheTailWithoutALog) {
  const Outcome r = RunTukey({"q", "0.05", "3", "30", "--fast", "--digits", "10"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3.486420065\n");
  EXPECT_EQ(r.err, "");
  // The published limit for infinitely many degrees of freedom.
  EXPECT_EQ(RunTukey({"q", "0.05", "3", "inf", "--fast"}).out, "3.31449\n");
}

TEST(TukeyBatch, OneResultPerLineAndNAWithTheLineNumber) {
  // Five lines that each try one thing: a good one, a number that cannot be read, an empty line, a
  // tab with a Windows line end, and too few operands.
  const Outcome r = RunTukey({"p", "-"}, "3.48642006471 3 30\nabc 3 30\n\n40\t2 inf\r\n1 2\n");
  // A single bad line makes the status 1, although the good lines still get their results.
  EXPECT_EQ(r.status, 1);
  // There is one output line for each input line, the empty one included, so results can be set
  // beside their inputs. The fourth line's tab and carriage return do no harm.
  EXPECT_EQ(r.out, "0.05\nNA\nNA\n5.39587E-176\nNA\n");
  // Line numbers count all lines of the input, good and empty ones too, which is why the notes
  // read 2, 3 and 5.
  EXPECT_EQ(r.err,
            "tukey: line 2: 'abc' は浮動小数点数ではありません\n"
            "tukey: line 3: expected Q, A and DF\n"
            "tukey: line 5: expected Q, A and DF\n");
}

TEST(TukeyBatch, QuantilesFastOrSearchedAndAllGoodExitsZero) {
  const Outcome fast = RunTukey({"q", "-", "--fast"}, "0.05 3 30\n0.05 3 inf\n");
  EXPECT_EQ(fast.status, 0);
  EXPECT_EQ(fast.out, "3.48642\n3.31449\n");
  // Without --fast each line goes through the search. The df of 0 therefore gives the division
  // message, as it does on the command line, here behind the number of its line.
  const Outcome searched = RunTukey({"q", "-"}, "0.05 3 30\n0.05 3 0\n");
  EXPECT_EQ(searched.status, 1);
  EXPECT_EQ(searched.out, "3.48642\nNA\n");
  EXPECT_EQ(searched.err, "tukey: line 2: 0 による浮動小数点数除算\n");
}

TEST(Tukey, HelpGoesToStandardOutput) {
  const Outcome r = RunTukey({"--help"});
  EXPECT_EQ(r.status, 0);
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means that
  // the text starts with this string. The same idiom serves for prefixes throughout these tests.
  EXPECT_EQ(r.out.rfind("Usage: tukey q ALPHA A DF", 0), 0u);
}

// --method's description is the method table's, each method by its key,
// wrapped within the usage text's width.
TEST(Tukey, HelpDescribesEveryMethodOfTheTable) {
  const std::string help = RunTukey({"--help"}).out;
  // The description is cut out between its own option and the next one in the help. The spaces
  // after M are part of the search text, so a change of the column layout has to be followed here.
  const std::size_t from = help.find("  --method M     ");
  const std::size_t to = help.find("  --control LABEL");
  // These must stop the test and not just record a failure: substr with a start of npos throws an
  // exception.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string description = help.substr(from, to - from);
  // Walking the table means that a method added to it has to appear in the help as well, with no
  // change to this test.
  for (const Statistics::MethodEntry& entry : Statistics::MethodTable()) {
    EXPECT_NE(description.find(entry.key), std::string::npos) << entry.key;
  }
  std::istringstream lines(description);
  // The width is counted in bytes, which equals columns as long as the help text is ASCII.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 74u) << line;
  // Pins where one line is wrapped: a break before SDs and another after against. Any change of
  // the wording ahead of it can move these breaks.
  EXPECT_NE(description.find("\n                 SDs; table, csv, json), or dunnett: every group against\n"),
            std::string::npos)
      << description;
}

TEST(Tukey, VersionGoesToStandardOutputWithTheProgramsName) {
  const Outcome r = RunTukey({"--version"});
  EXPECT_EQ(r.status, 0);
  // PT_VERSION has to be a string literal, because it is joined to its neighbours when the code is
  // compiled.
  EXPECT_EQ(r.out, "tukey " PT_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace

namespace {

// A new fixture object is built for each test, so each has its own ScratchFolder object. File
// gives a path inside the folder and does not create the file, which lets a test name a file that
// is absent.
class TukeyAnalysis : public ::testing::Test {
 protected:
  ScratchFolder folder;
};

// The report is compared byte for byte. The default console is not a terminal, so these are the
// same bytes that a file would receive.
TEST_F(TukeyAnalysis, SummaryWritesTheWorkedExampleToStandardOutput) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, kSummaryExampleFile);
  const Outcome r = RunTukey({"summary", input, "--alpha", "5"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, SummaryExampleReport());
  EXPECT_EQ(r.err, "");
}

// The fields of a CSV output's rows after the header; none is quoted here.
// The effect size's three columns close every row.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  // Checks the header's shape, then splits the rows into fields. The rows come back without their
  // line ends, in the order of the output.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  // Only the beginning is fixed. These fourteen columns are the same for each method read here,
  // and the Column constants below rely on that.
  EXPECT_EQ(line.rfind("i,j,label_i,label_j,mean_i,mean_j,n_i,n_j,diff,lower,upper,statistic,p_adj,significant,", 0),
            0u)
      << line;
  // The effect size depends on the method: rank methods give the rank-biserial correlation, the
  // others Hedges' g. The header itself tells which, so the caller need not say.
  const std::string effect = line.find(",rank_biserial,") != std::string::npos ? "rank_biserial" : "hedges_g";
  // The header must end in the effect size's three columns. The 15 is what surrounds the three
  // names: one comma, "_lower," with seven characters and "_upper" with the carriage return, seven
  // more. For hedges_g the tail is 3 * 8 + 15 = 39 characters long.
  EXPECT_EQ(line.substr(line.size() - 3 * effect.size() - 15), effect + "," + effect + "_lower," + effect + "_upper\r");
  while (std::getline(lines, line)) {
    // getline removes the line feed only, so the carriage return is still there. It is checked and
    // then taken off, or it would stick to the last field.
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // An empty field between two commas is kept as an empty string, so the later columns keep
    // their positions.
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // A row whose effect size is absent ends in empty fields, which the
    // split leaves out.
    EXPECT_GE(fields.size(), 14u) << line;
    // Fourteen fixed columns and the three of the effect size. Games-Howell's rows carry a df as
    // well, which makes 18, so that method's test splits its rows itself.
    EXPECT_LE(fields.size(), 17u) << line;
    rows.push_back(fields);
  }
  return rows;
}

// strtod gives 0 for an empty field and an infinite value for Inf or -Inf. A test for an empty
// field must therefore compare the string, since 0 could also be a real value. The column has to
// exist in the row.
double Field(const std::vector<std::string>& row, int column) { return std::strtod(row[column].c_str(), nullptr); }

// Zero-based positions in the header. The columns before kDiff are used by number: 0 and 1 are i
// and j, 2 and 3 the labels, 4 and 5 the means, 6 and 7 the sizes.
enum Column { kDiff = 8, kLower = 9, kUpper = 10, kStatistic = 11, kP = 12, kSignificant = 13 };

// The worked example as data: the same decisions as the report, the pairs
// in their columns, and the JSON's p-values those of the CSV. Their values
// against the quad-precision references are analysis/tests'
// (MethodReferencesTest).
TEST_F(TukeyAnalysis, CsvAndJsonCarryTheComparisonsAsData) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, kSummaryExampleFile);
  const Outcome csv = RunTukey({"summary", input, "--alpha", "5", "--format", "csv"});
  EXPECT_EQ(csv.status, 0);
  const std::vector<std::vector<std::string>> rows = CsvRows(csv.out);
  ASSERT_EQ(rows.size(), 3u);
  const char* const decisions[3] = {"false", "true", "false"};
  // The pairs come in the order A-B, A-C, B-C, and only the widest difference, A-C, is
  // significant.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(rows[k][kSignificant], decisions[k]);
  // Compares the first nine columns, up to and including the difference, as text, so the way
  // numbers are printed is tested too.
  EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 9),
            (std::vector<std::string>{"1", "2", "A", "B", "10.2", "12.5", "5", "5", "-2.3"}));

  const Outcome json = RunTukey({"summary", input, "--alpha", "5", "--format", "json"});
  EXPECT_EQ(json.status, 0);
  // A summary file of this form gives no spread for each group, so SD, SE and interval are null
  // and not 0. Groups that share a letter do not differ significantly: A has b, B has ab and C has
  // a, so only A and C share none.
  EXPECT_NE(json.out.find("{\"label\": \"A\", \"mean\": 10.2, \"n\": 5, \"sd\": null, \"se\": null, "
                          "\"ci_lower\": null, \"ci_upper\": null, \"letters\": \"b\"}"),
            std::string::npos);
  EXPECT_NE(json.out.find("\"letters\": \"ab\"}"), std::string::npos);
  EXPECT_NE(json.out.find("{\"label\": \"C\", \"mean\": 15.1, \"n\": 4, \"sd\": null, \"se\": null, "
                          "\"ci_lower\": null, \"ci_upper\": null, \"letters\": \"a\"}"),
            std::string::npos);
  // The degrees of freedom are the observations less the groups: 5 + 5 + 4 - 3 = 11.
  EXPECT_NE(json.out.find("\"df\": 11,"), std::string::npos);
  for (int k = 0; k < 3; ++k) {
    // Searches for the CSV's own text, so both formats must print a p-value with the same digits,
    // not just nearly the same number.
    const std::size_t at = json.out.find("\"p_adj\": " + rows[k][kP] + ",");
    EXPECT_NE(at, std::string::npos) << rows[k][kP];
  }
}

// Sixty groups far apart need sixty letters: past z come A ... Z, then a1
// ...; the CSV keeps one string a group, the JSON gives every group's names
// as a list once any name carries a number.
TEST_F(TukeyAnalysis, PastFiftyTwoLettersJsonListsTheNames) {
  // The file's lines are the MSWG, the number of groups, and then a label, a mean and a size for
  // each group.
  std::string file = "1\r\n60\r\n";
  // The means fall by 100 from group to group while the MSWG is 1, so all pairs differ and each
  // group needs a letter of its own. Letters start at the highest mean, which makes G1, with mean
  // 900, the first.
  for (int g = 1; g <= 60; ++g) file += "G" + std::to_string(g) + "\r\n" + std::to_string(1000 - 100 * g) + "\r\n5\r\n";
  const std::string input = folder.File("sixty.txt");
  WriteBytes(input, file);
  const Outcome json = RunTukey({"summary", input, "--alpha", "5", "--format", "json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("{\"label\": \"G1\", \"mean\": 900, \"n\": 5, \"sd\": null, \"se\": null, "
                          "\"ci_lower\": null, \"ci_upper\": null, \"letters\": [\"a\"]}"),
            std::string::npos);
  EXPECT_NE(json.out.find("\"label\": \"G52\""), std::string::npos);
  // Group 26 + 26 = 52 gets the last single letter. G53 starts again as a1, so G60, the last, is
  // h1. Even one-letter names are lists here, because the form is chosen for the whole output.
  EXPECT_NE(json.out.find("\"letters\": [\"Z\"]}"), std::string::npos);
  EXPECT_NE(json.out.find("\"letters\": [\"h1\"]}"), std::string::npos);
  const Outcome table = RunTukey({"summary", input, "--alpha", "5", "--format", "table"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("G53    -4300  5  a1\n"), std::string::npos) << table.out.substr(0, 400);
}

// A pair far apart: its p-value is printed as it is, however small, in
// every format (the reference is the quad-precision evaluation, as above).
TEST_F(TukeyAnalysis, TinyPValuesArePrintedUnclipped) {
  const std::string input = folder.File("groups.txt");
  // With an MSWG of 0.25 and 20 observations a group, A - C = -30 gives Q = 30 / sqrt(0.25 / 20) =
  // 30 / 0.111803 = 268.328, on 60 - 3 = 57 degrees of freedom.
  WriteBytes(input, "0.25\r\n3\r\nA\r\n20\r\n20\r\nB\r\n21\r\n20\r\nC\r\n50\r\n20\r\n");
  const Outcome csv = RunTukey({"summary", input, "--alpha", "5", "--format", "csv"});
  const std::vector<std::vector<std::string>> rows = CsvRows(csv.out);
  ASSERT_EQ(rows.size(), 3u);
  const double quadP = 4.6532917831710334e-81;  // Q > 268.328, a = 3, nu = 57
  // The tolerance is relative to the value. A fixed one such as 1e-10 would accept 0, the very
  // result that this test is meant to exclude.
  EXPECT_NEAR(Field(rows[1], kP), quadP, 1e-10 * quadP);
  const Outcome table = RunTukey({"summary", input, "--alpha", "5", "--format", "table"});
  EXPECT_NE(table.out.find("A - C         -30  -30.3805   -29.6195  4.653e-81  S\n"), std::string::npos) << table.out;
}

// Calibration standards a hundred thousand SDs apart, and constant groups
// that differ: every method and format gives its result, never a signal;
// the effect size's interval comes from the noncentral t's integral, the
// infinite statistic is an empty field, and only the means that differ are
// significant.
TEST_F(TukeyAnalysis, FarApartAndConstantGroupsGiveTheirResults) {
  const std::string apart = folder.File("apart.csv"), constant = folder.File("constant.csv");
  // Each group has an SD of 0.01, while the means are 100000.01, 1.01 and 2.01.
  WriteBytes(apart, "ラベル,A,B,C\r\n1,100000.01,1.01,2.01\r\n2,100000.02,1.02,2.02\r\n3,100000.00,1.00,2.00\r\n");
  // Three constant groups, A and C with the same mean. C has an empty last field and so only two
  // observations.
  WriteBytes(constant, "ラベル,A,B,C\r\n1,5,6,5\r\n2,5,6,5\r\n3,5,6,\r\n");
  for (const Statistics::MethodEntry& method : Statistics::MethodTable()) {
    for (const char* format : {"csv", "json", "table", "apa"}) {
      for (const std::string& file : {apart, constant}) {
        const Outcome r = RunTukey({"raw", file, "--alpha", "5", "--method", method.key, "--format", format});
        // A refusal counts as a result as long as it comes with a message: a method that needs
        // some variance may decline the constant groups. A crash or a silent failure does not
        // count.
        EXPECT_TRUE(r.status == 0 || (r.status == 1 && !r.err.empty())) << method.key << " " << format << r.err;
      }
    }
  }
  const Outcome far = RunTukey({"raw", apart, "--alpha", "5", "--format", "csv"});
  ASSERT_EQ(far.status, 0) << far.err;
  EXPECT_NE(far.out.find(",true,79"), std::string::npos) << far.out;
  // A - B is 99999 with an SD of 0.01 in both groups, so 9999900 SDs. The small-sample factor of
  // Hedges' g for 3 + 3 - 2 = 4 degrees of freedom, 0.797885, brings that to 7978765.82.
  EXPECT_NE(far.out.find(",true,7978765.8195719505,"), std::string::npos) << far.out;
  // No two commas may meet, which shows that the statistic and both ends of each interval have
  // values even at this distance.
  EXPECT_EQ(far.out.find(",,"), std::string::npos) << far.out;
  const Outcome flat = RunTukey({"raw", constant, "--alpha", "5", "--format", "csv"});
  ASSERT_EQ(flat.status, 0) << flat.err;
  // With no variance at all the interval shrinks to the difference itself, -1 to -1, and the
  // p-value is 0.
  EXPECT_NE(flat.out.find("1,2,A,B,5,6,3,3,-1,-1,-1,,0,true,"), std::string::npos) << flat.out;
  // Equal constant means are the other edge: the statistic is 0 and not an undefined 0 / 0, with p
  // = 1.
  EXPECT_NE(flat.out.find("1,3,A,C,5,5,3,2,0,0,0,0,1,false,"), std::string::npos) << flat.out;
}

// Games-Howell's pairs in the formats: the CSV's column of each pair's df,
// the JSON without the pooled parameters, the table with each pair's df.
// Its numbers against the formulas and the quad-precision references are
// analysis/tests' (MethodReferencesTest).
TEST_F(TukeyAnalysis, GamesHowellInTheFormats) {
  const std::string input = folder.File("spread.csv");
  // Groups of 4, 3 and 5 observations, B with a far wider spread than the others. Unequal sizes
  // and variances make the df differ from pair to pair.
  WriteBytes(input,
             "ラベル,A,B,C\r\n1,10.1,12.0,15.2\r\n2,11.3,19.4,14.8\r\n3,9.8,8.0,15.9\r\n"
             "4,10.6,,16.1\r\n5,,,15.5\r\n");
  const Outcome csv = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream lines(csv.out);
  std::string line;
  std::getline(lines, line);
  // The df column sits between the fixed columns and the effect size, so the Column constants hold
  // for this method too.
  EXPECT_EQ(line,
            "i,j,label_i,label_j,mean_i,mean_j,n_i,n_j,diff,lower,upper,statistic,p_adj,significant,df,hedges_g,"
            "hedges_g_lower,hedges_g_upper\r");
  const char* const decisions[3] = {"false", "true", "false"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(static_cast<bool>(std::getline(lines, line)));
    line.pop_back();
    std::vector<std::string> row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
    // An assertion that stops the test, because the next line indexes into the row.
    ASSERT_EQ(row.size(), 18u) << line;
    EXPECT_EQ(row[kSignificant], decisions[k]);
  }

  const Outcome json = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out.rfind("{\n  \"method\": \"games-howell\",\n  \"alpha\": 0.05,", 0), 0u) << json.out;
  // There is no single MSWG, df or q for all pairs when each pair has its own variance, so the
  // keys stay and their values are null.
  EXPECT_NE(json.out.find("\"mswg\": null,\n  \"df\": null,\n  \"q\": null,"), std::string::npos);
  // The number is cut off on purpose: the search matches its leading digits and leaves further
  // ones open.
  EXPECT_NE(json.out.find(", \"significant\": true, \"df\": 5.73010849909584"), std::string::npos);

  const Outcome table = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "table"});
  // A's variance over its size is 0.43 / 4 = 0.1075, B's 33.4533 / 3 = 11.1511. Welch's df is then
  // 11.2586^2 / (0.1075^2 / 3 + 11.1511^2 / 2) = 2.039, hardly more than B's own 2, because B's
  // spread outweighs A's.
  EXPECT_NE(
      table.out.find("Pair   Difference     Lower     Upper     df      p adj  Decision  g [95 % CI, per pair]\n"
                     "A - B    -2.68333  -22.0513   16.6846  2.039     0.7391  NS        -0.374 [-1.31, 0.638]\n"),
      std::string::npos)
      << table.out;
}

TEST_F(TukeyAnalysis, GamesHowellRefusesWhatItCannotTake) {
  const std::string input = folder.File("spread.csv");
  // B has one value and an empty field, so no variance can be computed for it.
  WriteBytes(input, "ラベル,A,B\r\n1,10.1,12.0\r\n2,11.3,\r\n");
  Outcome r = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "群 2 (B) の観測値が 2 個未満です: Games-Howell 法には各群 2 個以上の観測値が必要です\n");

  // The same path is written again, now with two equal values for B: enough observations, but a
  // variance of 0.
  WriteBytes(input, "ラベル,A,B\r\n1,10.1,12.0\r\n2,11.3,12.0\r\n");
  r = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "table"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "群 2 (B) の分散が 0 です: Games-Howell 法では分散のない群を比較できません\n");

  // The file still holds the constant group, which would give status 1. Status 2 shows that the
  // requested format is judged before the data.
  r = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "report"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("tukey: the report is Tukey-Kramer's: use --format table, csv or json", 0), 0u);
  const std::string summary = folder.File("groups.txt");
  // This form of summary file has one MSWG for all groups and no SDs, which is too little for
  // Games-Howell, so the message names the inputs that would do.
  WriteBytes(summary, kSummaryExampleFile);
  r = RunTukey({"summary", summary, "--alpha", "5", "--method", "games-howell", "--format", "csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("tukey: --method games-howell needs each group's SD: give tukey summary a CSV with the header "
                        "label,n,mean,sd, or the observations to tukey raw\n",
                        0),
            0u);
  EXPECT_EQ(RunTukey({"raw", input, "--alpha", "5", "--method", "welch"}).status, 2);
  EXPECT_EQ(RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell", "--format", "csv", "--log"}).status, 2);
}

// The workbook of any method holds the pairs of its CSV, and is written only
// to a file.
TEST_F(TukeyAnalysis, XlsxWorkbookHoldsThePairsOfTheCsv) {
  const std::string input = folder.File("raw.csv");
  WriteBytes(input, kRawExampleCsv);
  const std::string output = folder.File("pairs.xlsx");
  // The workbook and the CSV come from the same arguments and differ only in format and output, so
  // any difference between them is the format's.
  const std::vector<std::string> games = {"raw", input, "--alpha", "5", "--method", "games-howell"};
  std::vector<std::string> args = games;
  args.insert(args.end(), {"--format", "xlsx", "-o", output});
  const Outcome r = RunTukey(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Starts again from the common arguments, which drops the workbook's format and its output file.
  args = games;
  args.insert(args.end(), {"--format", "csv"});
  const auto parts = XlsxReading::Parts(output);
  EXPECT_EQ(XlsxReading::SheetNames(parts), (std::vector<std::string>{"groups", "anova", "pairs"}));
  // Sheet 3 is pairs, the third name in the list just checked.
  XlsxReading::ExpectSheetHoldsCsv(parts, 3, RunTukey(args).out);
}

// R's PlantGrowth, a control and two treatments of ten plants, and a set of
// very unequal sizes: a control of 20 against groups of 3, 3 and 15.
constexpr char kPlantGrowthCsv[] =
    "ラベル,ctrl,trt1,trt2\r\n1,4.17,4.81,6.31\r\n2,5.58,4.17,5.12\r\n3,5.18,4.41,5.54\r\n4,6.11,3.59,5.5\r\n"
    "5,4.5,5.87,5.37\r\n6,4.61,3.83,5.29\r\n7,5.17,6.03,4.92\r\n8,4.53,4.89,6.15\r\n9,5.33,4.32,5.8\r\n"
    "10,5.14,4.69,5.26\r\n";
// Groups that end early are filled up with empty fields, so each line keeps its label and four
// values. The control is the first data column.
constexpr char kUnequalCsv[] =
    "ラベル,ctl,A,B,C\r\n1,49.0,56.2,44.4,50.9\r\n2,52.0,54.8,48.2,60.4\r\n3,49.1,57.1,48.6,55.7\r\n"
    "4,48.7,,,58.3\r\n5,46.3,,,51.0\r\n6,49.1,,,50.5\r\n7,54.4,,,52.1\r\n8,51.7,,,53.1\r\n9,54.1,,,56.0\r\n"
    "10,51.0,,,54.5\r\n11,51.6,,,51.7\r\n12,50.7,,,49.7\r\n13,43.3,,,51.4\r\n14,53.4,,,58.4\r\n15,52.0,,,50.3\r\n"
    "16,52.0,,,\r\n17,43.2,,,\r\n18,43.0,,,\r\n19,46.4,,,\r\n20,48.1,,,\r\n";

// Without --format a method other than Tukey-Kramer, which has no report,
// gives the table; --alpha takes a percent with or without its sign, and a
// bare number below the least level is told to be a percent; a folder is
// named as one.
TEST_F(TukeyAnalysis, TheTableByDefaultTheLevelInPercentAndAFolderNamed) {
  const std::string input = folder.File("plants.csv");
  WriteBytes(input, kPlantGrowthCsv);
  const Outcome table = RunTukey({"raw", input, "--alpha", "5", "--method", "games-howell"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out.rfind("Games-Howell comparisons at alpha = 0.05\n", 0), 0u) << table.out;
  EXPECT_EQ(RunTukey({"raw", input, "--alpha", "5%", "--format", "csv"}).out,
            RunTukey({"raw", input, "--alpha", "5", "--format", "csv"}).out);
  // Without a percent sign the number looks like a fraction given by mistake, so it is a usage
  // error that explains itself. The 0.5 below passes because 0.5 % is above the least level of 0.1
  // %.
  const Outcome fraction = RunTukey({"raw", input, "--alpha", "0.05", "--format", "csv"});
  EXPECT_EQ(fraction.status, 2);
  EXPECT_EQ(fraction.err.rfind("tukey: --alpha is in percent: 0.05 means 0.05 %, below the least level of 0.1 %; "
                               "for a level of 0.05 as a fraction give --alpha 5\n",
                               0),
            0u)
      << fraction.err;
  EXPECT_EQ(RunTukey({"raw", input, "--alpha", "0.5", "--format", "csv"}).status, 0);
  // With the sign there is no doubt about what is meant, so the value goes on to the ordinary
  // range check and fails there with status 1 and the core's message.
  const Outcome tiny = RunTukey({"raw", input, "--alpha", "0.05%", "--format", "csv"});
  EXPECT_EQ(tiny.status, 1);
  EXPECT_EQ(tiny.err, "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください\n");
  const Outcome folderGiven = RunTukey({"raw", folder.File(""), "--alpha", "5"});
  EXPECT_EQ(folderGiven.status, 2);
  EXPECT_NE(folderGiven.err.find(" is a folder: give raw a file\n"), std::string::npos) << folderGiven.err;
}

// Dunnett's comparisons with the first group in CSV, for each alternative:
// each row a group against the control, a one-sided interval's open end
// Inf or -Inf, and the same bytes on every run. Their numbers against the
// quad-precision references are analysis/tests' (MethodReferencesTest).
TEST_F(TukeyAnalysis, DunnettCsvForEachAlternative) {
  struct Case {
    const char* data;
    std::size_t pairs;
  };
  // One comparison fewer than groups: two for the three plant groups, three for the four unequal
  // ones.
  const Case cases[] = {{kPlantGrowthCsv, 2}, {kUnequalCsv, 3}};
  const std::string input = folder.File("data.csv");
  for (const Case& c : cases) {
    WriteBytes(input, c.data);
    for (const char* alternative : {"two-sided", "greater", "less"}) {
      const std::vector<std::string> args = {"raw",     input,           "--alpha",   "5",        "--method",
                                             "dunnett", "--alternative", alternative, "--format", "csv"};
      const Outcome csv = RunTukey(args);
      ASSERT_EQ(csv.status, 0) << csv.err;
      // A second run must give identical bytes. Numbers drawn from a seed that changes between
      // runs would show up here.
      EXPECT_EQ(RunTukey(args).out, csv.out);
      const std::vector<std::vector<std::string>> rows = CsvRows(csv.out);
      ASSERT_EQ(rows.size(), c.pairs);
      // Names the case in failure messages by the alternative and the control's label, which is
      // the second label of each row.
      const std::string name = std::string(alternative) + " " + rows[0][3];
      for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][1], "1") << name;
        // Row k compares group k + 2 with group 1: the control is left out of the rows and stands
        // second in each pair.
        EXPECT_EQ(rows[k][0], std::to_string(k + 2)) << name;
        // The first letter tells the three alternatives apart. For greater the interval is open
        // above and for less it is open below, and the other end must be a finite number.
        if (alternative[0] == 'g') {
          EXPECT_EQ(rows[k][kUpper], "Inf") << name;
          EXPECT_TRUE(std::isfinite(Field(rows[k], kLower))) << name;
        } else if (alternative[0] == 'l') {
          EXPECT_EQ(rows[k][kLower], "-Inf") << name;
          EXPECT_TRUE(std::isfinite(Field(rows[k], kUpper))) << name;
        } else {
          EXPECT_TRUE(std::isfinite(Field(rows[k], kLower)) && std::isfinite(Field(rows[k], kUpper))) << name;
        }
      }
    }
  }
}

// JSON names the control and the alternative and carries the critical
// value; the open end of a one-sided interval is null. The table shows the
// signed statistic, the plot's title names the method and the control.
TEST_F(TukeyAnalysis, DunnettInJsonTableAndPlot) {
  const std::string input = folder.File("plants.csv");
  WriteBytes(input, kPlantGrowthCsv);
  const std::string svg = folder.File("plants.svg");
  // The control is the third group here, so the rows must not assume that the control is group 1.
  // The plot is asked for together with JSON to test both with one run.
  const Outcome json = RunTukey({"raw", input, "--alpha", "5", "--method", "dunnett", "--control", "trt2",
                                 "--alternative", "less", "--format", "json", "--plot", svg});
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* part :
       {"\"method\": \"dunnett\",", "\"control\": \"trt2\",", "\"alternative\": \"less\",",
        "\"q\": null,\n  \"critical\": 1.99741980540", "\"letters\": null}",
        "{\"i\": 1, \"j\": 3, \"label_i\": \"ctrl\", \"label_j\": \"trt2\"", "\"lower\": null, \"upper\": "}) {
    EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;
  }
  // The image is SVG, which is text, so its title and labels can be searched for directly.
  const std::string image = ReadBytes(svg);
  EXPECT_NE(image.find("Dunnett one-sided (less) simultaneous confidence intervals against trt2"), std::string::npos);
  // The sign between the labels is the minus character U+2212, not the hyphen that the tables use.
  EXPECT_NE(image.find(">trt1 − trt2<"), std::string::npos);

  // From a summary-data file, with its MSWG (2.5, on 11 degrees of freedom).
  const std::string summary = folder.File("groups.txt");
  WriteBytes(summary, kSummaryExampleFile);
  const Outcome csv = RunTukey({"summary", summary, "--alpha", "5", "--method", "dunnett", "--format", "csv"});
  const std::vector<std::vector<std::string>> rows = CsvRows(csv.out);
  ASSERT_EQ(rows.size(), 2u);
  // The second row compares group 3 with group 1: "3" and "1" joined give "31".
  EXPECT_EQ(rows[1][0] + rows[1][1], "31");
  // The means 15.1 and 10.2 differ by 4.9 and the sizes are 4 and 5, so the standard error is
  // sqrt(2.5 * (1/4 + 1/5)) = 1.06066 and the statistic about 4.62.
  EXPECT_NEAR(Field(rows[1], kStatistic), 4.9 / std::sqrt(2.5 * (0.2 + 0.25)), 1e-14);
  const Outcome plants = RunTukey({"raw", input, "--alpha", "5", "--method", "dunnett", "--format", "table"});
  EXPECT_NE(plants.out.find("Dunnett comparisons at alpha = 0.05 with the control ctrl, two-sided\n"
                            "MSWG = 0.388596   df = 27   c = 2.33341\n"),
            std::string::npos)
      << plants.out;
  // The standard error is sqrt(0.388596 * 2 / 10) = 0.278781, so the statistic is -0.371 /
  // 0.278781 = -1.33079. The interval reaches 2.33341 * 0.278781 = 0.650512 to each side, from
  // -1.02151 to 0.279512.
  EXPECT_NE(plants.out.find(
                "trt1 - ctrl      -0.371   -1.02151  0.279512  -1.33079  0.3227  NS        -0.51 [-1.36, 0.352]\n"),
            std::string::npos)
      << plants.out;
}

TEST_F(TukeyAnalysis, DunnettRefusesWhatItCannotTake) {
  const std::string input = folder.File("plants.csv");
  WriteBytes(input, kPlantGrowthCsv);
  // Whether a label names a group is known only once the file has been read, so this is status 1
  // and the message can list the groups.
  Outcome r = RunTukey({"raw", input, "--alpha", "5", "--method", "dunnett", "--control", "ctl", "--format", "csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tukey: --control ctl names no group; the groups are ctrl, trt1, trt2\n");
  r = RunTukey({"raw", input, "--alpha", "5", "--method", "dunnett", "--format", "report"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(
      r.err.rfind("tukey: the report is Tukey-Kramer's: use --format table, csv or json with --method dunnett", 0), 0u);
  // These fail as usage: a log for a method without a search, a control or an alternative without
  // a method that takes one, and an alternative that does not exist.
  const std::vector<std::vector<std::string>> usage = {
      {"--method", "dunnett", "--format", "csv", "--log"},
      {"--control", "trt1", "--format", "csv"},
      {"--alternative", "less", "--format", "csv"},
      {"--method", "dunnett", "--format", "csv", "--alternative", "above"},
  };
  for (const auto& options : usage) {
    std::vector<std::string> args = {"raw", input, "--alpha", "5"};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(RunTukey(args).status, 2) << options[0] << " " << options.back();
  }
}

// The rank methods in the formats: no interval of the difference (empty in
// CSV, null in JSON), Dunn's adjustment named, Steel's control, and the
// same bytes on every run.
TEST_F(TukeyAnalysis, RankMethodsInTheFormats) {
  const std::string raw = folder.File("plants.csv");
  WriteBytes(raw, kPlantGrowthCsv);
  const std::vector<std::string> base = {"raw", raw, "--alpha", "5"};
  // Runs the common arguments with a few more, requires success and returns the standard output
  // alone.
  const auto run = [&](const std::vector<std::string>& more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    const Outcome r = RunTukey(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::string csv = run({"--method", "steel-dwass", "--format", "csv"});
  EXPECT_EQ(csv, run({"--method", "steel-dwass", "--format", "csv"}));
  const std::vector<std::vector<std::string>> rows = CsvRows(csv);
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) {
    // Compared as text, because Field would turn the empty field into 0.
    EXPECT_EQ(row[kLower], "");
    EXPECT_EQ(row[kUpper], "");
    // Steel-Dwass prints its statistic without a sign, so it is positive for each pair of this
    // data.
    EXPECT_GT(Field(row, kStatistic), 0);
  }
  const std::string dunn = run({"--method", "dunn", "--adjust", "bonferroni", "--format", "json"});
  EXPECT_NE(dunn.find("\"method\": \"dunn\",\n  \"alpha\": 0.05,\n  \"adjustment\": \"bonferroni\""), std::string::npos)
      << dunn;
  EXPECT_NE(dunn.find("\"lower\": null, \"upper\": null"), std::string::npos) << dunn;
  const std::string steel =
      run({"--method", "steel", "--control", "trt1", "--alternative", "less", "--format", "table"});
  EXPECT_EQ(steel.rfind("Steel comparisons at alpha = 0.05 with the control trt1, less\n", 0), 0u) << steel;
  EXPECT_NE(steel.find("ctrl - trt1"), std::string::npos) << steel;
}

// JSON carries the one-way analysis for every method: from summary data the
// ANOVA table (from the means, sizes and MSWG of the worked example) and null
// for what needs the observations; from raw data the descriptives and every
// test. The library's tests hold the numbers against R.
TEST_F(TukeyAnalysis, JsonCarriesTheOneWayAnalysis) {
  const std::string summary = folder.File("groups.txt");
  WriteBytes(summary, kSummaryExampleFile);
  // Dunnett is asked for on purpose: the analysis of variance must appear whichever method
  // compares the groups.
  const Outcome json = RunTukey({"summary", summary, "--alpha", "5", "--format", "json", "--method", "dunnett"});
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* part :
       {"\"anova\": {\"between\": {\"ss\": 53.40357142857143, \"df\": 2, \"ms\": 26.701785714285716}, "
        "\"within\": {\"ss\": 27.5, \"df\": 11, \"ms\": 2.5}, \"total\": {\"ss\": 80.90357142857142, \"df\": 13}, "
        "\"f\": 10.68071428571428",
        "\"welch\": null,\n  \"levene\": null,\n  \"brown_forsythe\": null,\n  \"kruskal_wallis\": null,\n  "
        "\"pairs\"",
        "\"sd\": null, \"se\": null, \"ci_lower\": null, \"ci_upper\": null"}) {
    EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;
  }
  const std::string raw = folder.File("plants.csv");
  WriteBytes(raw, kPlantGrowthCsv);
  const Outcome plants = RunTukey({"raw", raw, "--alpha", "5", "--format", "json", "--method", "games-howell"});
  // The values are cut after their leading digits, so a difference in the last printed place does
  // not matter.
  for (const char* part : {"{\"label\": \"ctrl\", \"mean\": 5.032, \"n\": 10, \"sd\": 0.58309137839240",
                           "\"welch\": {\"f\": 5.18097240811318", "\"levene\": {\"f\": 1.23696295446978",
                           "\"brown_forsythe\": {\"f\": 1.1191856948703",
                           // R: kruskal.test(weight ~ group, PlantGrowth)
                           "\"kruskal_wallis\": {\"h\": 7.98822874944371"}) {
    EXPECT_NE(plants.out.find(part), std::string::npos) << part << "\n" << plants.out;
  }
}

// The table for reading: columns aligned for a terminal, where the Japanese
// label takes two columns a character.
TEST_F(TukeyAnalysis, TableAlignsWideLabelsAndShowsLettersAndPValues) {
  const std::string input = folder.File("groups.txt");
  // The third label is あい in Shift-JIS, two bytes a character. The printed label is UTF-8 with
  // three bytes a character, so neither byte count gives the right padding.
  WriteBytes(input, "2.5\r\n3\r\nA\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\n\x82\xa0\x82\xa2\r\n15.1\r\n4\r\n");
  const Outcome r = RunTukey({"summary", input, "--alpha", "5", "--format", "table"});
  EXPECT_EQ(r.status, 0);
  // The whole table is compared, spaces included. For A - B the margin is 3.81959 * sqrt(2.5 / 2 *
  // (1/5 + 1/5)) = 2.70086, which makes -2.3 run from -5.00086 to 0.400857. Eta squared is 53.4036
  // / 80.9036 = 0.6601.
  EXPECT_EQ(r.out,
            "Tukey-Kramer comparisons at alpha = 0.05\n"
            "MSWG = 2.5   df = 11   q = 3.81959\n"
            "\n"
            "Group  Mean  n  Letters\n"
            "A      10.2  5  b\n"
            "B      12.5  5  ab\n"
            "あい   15.1  4  a\n"
            "\n"
            "Analysis of variance\n"
            "         Df   Sum Sq  Mean Sq  F value    Pr(>F)\n"
            "Between   2  53.4036  26.7018   10.681  0.002645\n"
            "Within   11     27.5      2.5\n"
            "Total    13  80.9036\n"
            "eta squared = 0.6601 [0.1909, 0.826]   omega squared = 0.5804 [0.08399, 0.7827]   [95 % CI]\n"
            "\n"
            "Welch's test              needs the observations (summary data)\n"
            "Levene's test (mean)      needs the observations (summary data)\n"
            "Brown-Forsythe (median)   needs the observations (summary data)\n"
            "Kruskal-Wallis (ranks)    needs the observations (summary data)\n"
            "\n"
            "Pair      Difference     Lower     Upper    p adj  Decision\n"
            "A - B           -2.3  -5.00086  0.400857  0.09784  NS\n"
            "A - あい        -4.9  -7.76469  -2.03531  0.00196  S\n"
            "B - あい        -2.6  -5.46469  0.264691  0.07617  NS\n");
}

// The APA table of the pairs, as text and as HTML, to standard output or
// to -o.
TEST_F(TukeyAnalysis, ApaTableAsTextAndHtml) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, "2.5\r\n3\r\nA\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\n\x82\xa0\x82\xa2\r\n15.1\r\n4\r\n");
  const Outcome text = RunTukey({"summary", input, "--alpha", "5", "--format", "apa"});
  EXPECT_EQ(text.status, 0);
  // Only the table is compared, up to its note. Here q is the distance in standard errors, 2.3 /
  // 0.707107 = 3.25 for A - B, and p is printed without its leading zero.
  EXPECT_EQ(text.out.substr(0, text.out.find("Note.")),
            "Table 1\n"
            "Pairwise Comparisons of the Group Means by Tukey-Kramer\n"
            "------------------------------------------------------\n"
            "Comparison  M diff          95% CI     q  df         p\n"
            "------------------------------------------------------\n"
            "A - B        -2.30   [-5.00, 0.40]  3.25  11  p = .098\n"
            "A - あい     -4.90  [-7.76, -2.04]  6.53  11  p = .002\n"
            "B - あい     -2.60   [-5.46, 0.26]  3.47  11  p = .076\n"
            "------------------------------------------------------\n");
  const std::string html = folder.File("pairs.html");
  EXPECT_EQ(RunTukey({"summary", input, "--alpha", "5", "--format", "apa-html", "-o", html}).status, 0);
  const std::string written = ReadBytes(html);
  EXPECT_EQ(written.substr(0, 15), "<!DOCTYPE html>");
  // The HTML puts an en dash between the labels where the text has a hyphen, and the Shift-JIS
  // label arrives as UTF-8.
  EXPECT_NE(written.find("A \u2013 \u3042\u3044</td>"), std::string::npos);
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
  // A field with a comma or a quote is put in quotes and its inner quotes are doubled, so A,"x
  // becomes "A,""x". The label あい needs none and has none.
  EXPECT_NE(file.find("\r\n1,2,\"A,\"\"x\",あい,10.2,"), std::string::npos) << file;

  const std::string bad = folder.File("bad.txt");
  // The byte 0x82 opens a two-byte character, but a line end follows it, so the label is not valid
  // Shift-JIS. The file is refused as a whole and no JSON is begun.
  WriteBytes(bad, "2.5\r\n2\r\n\x82\r\n10.2\r\n5\r\nB\r\n12.5\r\n5\r\n");
  const Outcome refused = RunTukey({"summary", bad, "--alpha", "5", "--format", "json"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "群 1 のラベルは Shift-JIS (コードページ 932) として正しくありません\n");
}

// The report's bytes with plain line ends, in another character set.
std::string Recoded(const std::string& cp932Report, const std::string& charset) {
  // Removing the carriage returns before the conversion cannot cut a character in half, because
  // the second bytes of code page 932 begin at 0x40.
  std::string lf;
  for (char c : cp932Report) {
    if (c != '\r') lf += c;
  }
  return Runtime::Cp932ToCharset(lf, charset);
}

// A terminal reads the report in its own character set with plain line
// ends; files and pipes get the workbench's bytes unless --encoding says.
TEST_F(TukeyAnalysis, ReportEncodingFollowsTheTerminalOrTheOption) {
  const std::string input = folder.File("groups.txt");
  WriteBytes(input, kSummaryExampleFile);
  const std::string cp932 = SummaryExampleReport();
  const std::string utf8 = Recoded(cp932, "UTF-8");
  // Checks the expected text itself. If the conversion lost the Japanese or left carriage returns,
  // the comparisons below would only set one wrong text against another.
  ASSERT_NE(utf8.find("データ ＝\n"), std::string::npos);
  struct Case {
    std::vector<std::string> extra;
    bool terminal;
    const char* charset;
    std::string expected;
  };
  // --encoding decides first. Without it a terminal gets its own character set and anything else
  // the original bytes. A character set that is of no use for Japanese falls back to UTF-8.
  // Writing to "-" counts as standard output, so the terminal still matters there.
  const Case cases[] = {
      {{}, false, "UTF-8", cp932},                     // a pipe
      {{}, true, "UTF-8", utf8},                       // a UTF-8 terminal
      {{}, true, "EUC-JP", Recoded(cp932, "EUC-JP")},  // an older Japanese one
      {{}, true, "ANSI_X3.4-1968", utf8},              // the C locale says nothing
      {{}, true, "NO-SUCH-CHARSET", utf8},             // nor does one iconv lacks
      {{"--encoding", "cp932"}, true, "UTF-8", cp932},
      {{"--encoding", "utf-8"}, false, "UTF-8", utf8},
      {{"-o", "-"}, true, "UTF-8", utf8},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"summary", input, "--alpha", "5"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // The members are given by position: terminal, character set, plot module. A new member of
    // Console placed before these would shift them.
    const Outcome r = RunTukey(args, "", Tukey::Console{c.terminal, c.charset, ""});
    EXPECT_EQ(r.status, 0) << c.charset;
    EXPECT_EQ(r.out, c.expected) << c.charset << " " << c.terminal;
  }

  // A file is the workbench's bytes even from a terminal, or UTF-8 when asked.
  const std::string report = folder.File("report.txt");
  EXPECT_EQ(RunTukey({"summary", input, "--alpha", "5", "-o", report}, "", {true, "UTF-8", ""}).status, 0);
  EXPECT_EQ(ReadBytes(report), cp932);
  EXPECT_EQ(RunTukey({"summary", input, "--alpha", "5", "-o", report, "--encoding", "utf-8"}).status, 0);
  EXPECT_EQ(ReadBytes(report), utf8);
}

TEST_F(TukeyAnalysis, PlotGoesBesideAnyFormat) {
  const std::string input = folder.File("raw.csv");
  WriteBytes(input, kRawExampleCsv);
  const std::string svg = folder.File("pairs.svg");
  Outcome r = RunTukey({"raw", input, "--alpha", "5", "--plot", svg});
  EXPECT_EQ(r.status, 0);
  // Eight bytes are enough to show that the report still goes to standard output when a plot is
  // requested; its contents are tested elsewhere.
  EXPECT_EQ(r.out.substr(0, 8), RawExampleReportStart().substr(0, 8));
  EXPECT_EQ(r.err, "");
  const std::string image = ReadBytes(svg);
  EXPECT_NE(image.find(">A − C<"), std::string::npos);

  // The ending is in capitals, so the image type must be recognised whatever the case of the
  // letters.
  const std::string png = folder.File("PAIRS.PNG");
  r = RunTukey({"raw", input, "--alpha", "5", "--format", "csv", "--plot", png});
  EXPECT_EQ(r.status, 0);
  // A PNG file starts with the byte 0x89 and then the letters PNG, hence the start at position 1.
  EXPECT_EQ(ReadBytes(png).substr(1, 3), "PNG");

  // A folder nobody may write: the message of the file system, and no image.
  r = RunTukey({"raw", input, "--alpha", "5", "--format", "json", "--plot", "/proc/pairs.png"});
  EXPECT_EQ(r.status, 1);
  // The wording comes from the system and may vary, so the message only has to be there.
  EXPECT_NE(r.err, "");
}

TEST_F(TukeyAnalysis, RawWritesTheReportFileWithTheLog) {
  const std::string input = folder.File("raw.csv");
  const std::string report = folder.File("report.txt");
  WriteBytes(input, kRawExampleCsv);
  const Outcome r = RunTukey({"raw", input, "--alpha", "5", "-o", report, "--log"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // The log goes to standard error even though the report goes to a file, and standard output
  // stays empty.
  EXPECT_EQ(r.err.rfind("Calculation Started\nx = ", 0), 0u);
  const std::string start = RawExampleReportStart();
  EXPECT_EQ(ReadBytes(report).substr(0, start.size()), start);
}

TEST_F(TukeyAnalysis, FailuresGoToStandardErrorAndLeaveTheReportAlone) {
  const std::string input = folder.File("groups.txt");
  const std::string report = folder.File("report.txt");
  // An earlier report stands at the output path. Each failure below names this path, and none of
  // them may empty or replace it.
  WriteBytes(report, "earlier\r\n");

  // Group A's mean is an empty line. The message shows the cells as they were read, which is why
  // nothing follows Cells[1,2].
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

  // The file on disk is still the summary data of the step before, yet the message is about the
  // level, so --alpha is read before the data is used.
  r = RunTukey({"raw", input, "--alpha", "abc", "-o", report});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'abc' は浮動小数点数ではありません\n");

  EXPECT_EQ(ReadBytes(report), "earlier\r\n");
  // Besides the old report's contents, the list of files must be unchanged: no temporary file may
  // stay behind after a failure.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"groups.txt", "report.txt"}));
}

// A value of the file that no double carries is refused with the file's
// line (and field) before any output, in Japanese or in English.
struct FileRefusal {
  const char* name;
  const char* command;
  // A string and not a pointer like its neighbours; the file is written from it exactly as it
  // stands, line ends included.
  std::string bytes;
  const char* japanese;
  const char* english;
};

// The scratch folder comes from TukeyAnalysis and the parameter from the interface class.
// TestWithParam would bring in a second Test base beside the one that TukeyAnalysis already has.
class TukeyFileRefusal : public TukeyAnalysis, public ::testing::WithParamInterface<FileRefusal> {};

TEST_P(TukeyFileRefusal, NamesTheLineAndWritesNothing) {
  const FileRefusal& c = GetParam();
  const std::string input = folder.File("data.txt");
  const std::string report = folder.File("report.txt");
  WriteBytes(input, c.bytes);
  Tukey::Console english;
  english.language = Runtime::Language::English;
  // The same file is refused twice, once for each language, and only the message may differ. Both
  // pairs must have the same type for the braced list to compile.
  for (const auto& [console, message] : {std::pair{Tukey::Console{}, c.japanese}, std::pair{english, c.english}}) {
    const Outcome r = RunTukey({c.command, input, "--alpha", "5", "-o", report}, "", console);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(message) + "\n");
    EXPECT_EQ(r.out, "");
  }
  // The report's name must not appear at all: the refusal comes before the output file is created.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.txt"});
}

const FileRefusal kFileRefusals[] = {
    {"RawBeyond", "raw", "ラベル,A,B\r\n1,1,2\r\n2,1.5,1e400\r\n3,2,3\r\n",
     "3 行目 3 列目の観測値 '1e400' は ±1.797E308 以内の有限の数ではありません",
     "Line 3, field 3: the observation '1e400' is not a finite number within ±1.797E308"},
    {"RawInfinityTyped", "raw", "ラベル,A,B\r\n1,1,2\r\n2,1.5,3\r\n3,-INF,3\r\n",
     "4 行目 2 列目の観測値 '-INF' は ±1.797E308 以内の有限の数ではありません",
     "Line 4, field 2: the observation '-INF' is not a finite number within ±1.797E308"},
    {"RawNanTyped", "raw", "ラベル,A,B\r\n1,nan,2\r\n2,1.5,3\r\n",
     "2 行目 2 列目の観測値 'nan' は ±1.797E308 以内の有限の数ではありません",
     "Line 2, field 2: the observation 'nan' is not a finite number within ±1.797E308"},
    {"SummaryMeanAfterBlankLines", "summary", "2.5\r\n\r\n2\r\nA\r\n10\r\n5\r\nB\r\n-1e400\r\n5\r\n",
     "8 行目 (群 2) の mean '-1e400' は ±1.797E308 以内の有限の数ではありません",
     "Line 8 (group 2): mean '-1e400' is not a finite number within ±1.797E308"},
    {"SummaryMswg", "summary", "1e400\r\n2\r\nA\r\n10\r\n5\r\nB\r\n12\r\n5\r\n",
     "1 行目の MSWG '1e400' は ±1.797E308 以内の有限の数ではありません",
     "Line 1: MSWG '1e400' is not a finite number within ±1.797E308"},
    {"SummaryCsvSd", "summary", "label,n,mean,sd\r\nA,5,10,1\r\n\r\nB,5,12,1e309\r\n",
     "4 行目 (群 2) の sd '1e309' は ±1.797E308 以内の有限の数ではありません",
     "Line 4 (group 2): sd '1e309' is not a finite number within ±1.797E308"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TukeyFileRefusal, ::testing::ValuesIn(kFileRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A value that underflows is an observation like any other.
TEST_F(TukeyAnalysis, AnObservationThatUnderflowsIsAnalysed) {
  const std::string input = folder.File("data.csv");
  // 1e-400 is below the smallest double and is read as 0, so A holds 1, 0 and 2 with mean 1. B's
  // mean is 3 and the difference -2, with all three observations of A counted.
  WriteBytes(input, "ラベル,A,B\r\n1,1,2\r\n2,1e-400,3\r\n3,2,4\r\n");
  const Outcome r = RunTukey({"raw", input, "--alpha", "5", "--format", "csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n1,2,A,B,1,3,3,3,-2,"), std::string::npos) << r.out;
}

// Every option against every command: an option that a command does not
// take is a usage error naming both, never silently ignored. The operands
// fail after the options are checked (a number that is none, a file that
// does not exist), so a taken option ends in status 1 without any work.
TEST(TukeyOptions, EachCommandTakesOnlyItsOwn) {
  // The first word of each entry is the option being tested. --control and --alternative bring a
  // method and a format with them, because without these even summary and raw would refuse them as
  // usage, and the expected status 1 would not come.
  const std::vector<std::vector<std::string>> options = {
      {"--log"},
      {"--fast"},
      {"--digits", "8"},
      {"--alpha", "5"},
      {"-o", "out.txt"},
      {"--format", "csv"},
      {"--method", "tukey-kramer"},
      {"--encoding", "utf-8"},
      {"--plot", "pairs.svg"},
      {"--control", "A", "--method", "dunnett", "--format", "csv"},
      {"--alternative", "less", "--method", "dunnett", "--format", "csv"},
  };
  struct Command {
    std::vector<std::string> args;
    std::set<std::string> takes;
  };
  // summary and raw take the same options, so they share one set.
  const std::set<std::string> analysis = {"--alpha", "-o",       "--format",  "--encoding",   "--plot",
                                          "--log",   "--method", "--control", "--alternative"};
  const Command commands[] = {
      {{"q", "x", "3", "30"}, {"--log", "--fast", "--digits"}},
      {{"p", "x", "3", "30"}, {"--digits"}},
      {{"summary", "/nonexistent/groups.txt", "--alpha", "5"}, analysis},
      {{"raw", "/nonexistent/groups.csv", "--alpha", "5"}, analysis},
  };
  for (const Command& command : commands) {
    for (const std::vector<std::string>& option : options) {
      // The option goes after the complete command line. For summary and raw this gives --alpha
      // twice, which must still be accepted.
      std::vector<std::string> args = command.args;
      args.insert(args.end(), option.begin(), option.end());
      const Outcome r = RunTukey(args);
      const std::string firstLine = r.err.substr(0, r.err.find('\n'));
      if (command.takes.count(option[0]) != 0) {
        EXPECT_EQ(r.status, 1) << command.args[0] << " " << option[0] << ": " << firstLine;
      } else {
        EXPECT_EQ(r.status, 2) << command.args[0] << " " << option[0];
        // With several foreign options the first one is named: p with the --control entry must
        // complain of --control and not of --method.
        EXPECT_EQ(firstLine, "tukey: " + command.args[0] + " takes no " + option[0]);
      }
    }
  }
}

// What a method cannot take is refused with its key, from the method table,
// before any file is read.
TEST_F(TukeyAnalysis, MethodRequestsRefusedWithTheMethodsKey) {
  struct Refusal {
    std::vector<std::string> args;
    const char* message;
  };
  // The files named here do not exist. Reading them first would end in status 1 with a message
  // about the file, so status 2 proves that the request is checked earlier.
  const Refusal refusals[] = {
      {{"raw", "x.csv", "--alpha", "5", "--method", "welch"},
       "--method must be tukey-kramer, games-howell, dunnett, steel-dwass, steel, dunn, tamhane-t2, dunnett-t3, "
       "dunnett-c, scheffe, pairwise-t or pairwise-welch"},
      {{"summary", "x.txt", "--alpha", "5", "--method", "steel-dwass", "--format", "csv"},
       "--method steel-dwass needs each group's observations: give them to tukey raw"},
      {{"raw", "x.csv", "--alpha", "5", "--method", "steel-dwass", "--format", "csv", "--adjust", "holm"},
       "--method steel-dwass takes no --adjust: its p-values are adjusted by the method itself"},
      {{"raw", "x.csv", "--alpha", "5", "--method", "dunn", "--format", "csv", "--plot", "x.svg"},
       "--plot draws the intervals of the differences, and --method dunn has none"},
      {{"raw", "x.csv", "--alpha", "5", "--method", "dunn", "--format", "csv", "--adjust", "tukey"},
       "--adjust must be holm, bonferroni, sidak or hochberg"},
      {{"raw", "x.csv", "--alpha", "5", "--method", "games-howell", "--format", "report"},
       "the report is Tukey-Kramer's: use --format table, csv or json with --method games-howell"},
      {{"raw", "x.csv", "--alpha", "5", "--method", "dunnett", "--format", "csv", "--log"},
       "--method dunnett runs no search, so it has no --log"},
      {{"raw", "x.csv", "--alpha", "5", "--control", "A"},
       "--control and --alternative are for a method against a control: use them with --method dunnett or "
       "steel"},
  };
  for (const Refusal& r : refusals) {
    const Outcome outcome = RunTukey(r.args);
    EXPECT_EQ(outcome.status, 2) << r.message;
    // The line end belongs to the expected text, so the first line must match completely, while
    // usage text may follow it.
    EXPECT_EQ(outcome.err.rfind(std::string("tukey: ") + r.message + "\n", 0), 0u) << outcome.err;
  }
}

TEST_F(TukeyAnalysis, UsageErrors) {
  EXPECT_EQ(RunTukey({"summary", "x.txt"}).status, 2);     // no --alpha
  EXPECT_EQ(RunTukey({"raw", "--alpha", "5"}).status, 2);  // no file
  EXPECT_EQ(RunTukey({"summary", "x.txt", "--alpha", "5", "--digits", "4"}).status, 2);
  EXPECT_EQ(RunTukey({"q", "0.05", "3", "30", "-o", "out.txt"}).status, 2);
  EXPECT_EQ(RunTukey({"raw", "x.csv", "--alpha"}).status, 2);
  EXPECT_EQ(RunTukey({"raw", "x.csv", "--alpha", "5", "--encoding", "sjis"}).status, 2);
  // The encoding is a choice for the report only, so even a valid one is refused together with
  // CSV.
  EXPECT_EQ(RunTukey({"raw", "x.csv", "--alpha", "5", "--format", "csv", "--encoding", "utf-8"}).status, 2);
  // Plots are written as SVG or PNG in these tests; an ending that names another type is refused
  // as usage.
  EXPECT_EQ(RunTukey({"raw", "x.csv", "--alpha", "5", "--plot", "pairs.pdf"}).status, 2);
  EXPECT_EQ(RunTukey({"p", "3", "3", "10", "--plot", "pairs.svg"}).status, 2);
}

}  // namespace

namespace {

// The core's messages in English for a locale of another language; tukey's
// own notes and the usage stay as they are.
struct EnglishCase {
  const char* name;
  std::vector<std::string> args;
  const char* input;
  const char* err;
};

class TukeyEnglish : public ::testing::TestWithParam<EnglishCase> {};

TEST_P(TukeyEnglish, CoreMessagesFollowTheLocale) {
  const EnglishCase& c = GetParam();
  Tukey::Console english;
  // Only the language is set. The number format is a separate setting and keeps the decimal point,
  // which is why 0,05 is no number in the first case.
  english.language = Runtime::Language::English;
  const Outcome r = RunTukey(c.args, c.input, english);
  EXPECT_EQ(r.status, 1);
  // The whole of standard error is compared, so nothing may follow the message.
  EXPECT_EQ(r.err, c.err);
}

// In batch_line the prefix with the line number is tukey's own and the rest is the core's message,
// so one line joins both. batch_own_note has no core message and reads the same in either
// language.
const EnglishCase kEnglishCases[] = {
    {"not_a_number", {"q", "0,05", "3", "30"}, "", "'0,05' is not a valid floating point value\n"},
    {"batch_line", {"q", "-"}, "0.05 3 30\n0.05 3 0\n", "tukey: line 2: Floating point division by zero\n"},
    {"batch_own_note", {"p", "-"}, "1 2\n", "tukey: line 1: expected Q, A and DF\n"},
    {"missing_file", {"summary", "/nonexistent/groups.txt", "--alpha", "5"}, "", "File not found\n"},
    {"groups_out_of_range", {"q", "0.05", "1", "30"}, "", "The number of groups must be from 2 to 1000\n"},
};
INSTANTIATE_TEST_SUITE_P(Messages, TukeyEnglish, ::testing::ValuesIn(kEnglishCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
