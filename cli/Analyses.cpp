#include <filesystem>
#include <optional>
#include <ostream>

#include "Analysis.h"
#include "Commands.h"
#include "Cp932.h"
#include "DataImport.h"
#include "Errors.h"
#include "Formats.h"
#include "PlotLoader.h"
#include "Report.h"
#include "Streams.h"
#include "Table.h"
#include "Xlsx.h"

namespace Tukey {
namespace {

// From a few seconds of p-values on (some ten microseconds a pair, sharing
// the inner integrals; Games-Howell's with a quantile each take longer),
// standard error says what is going on.
constexpr std::size_t kPairsWorthANotice = 100000;

bool AgainstControl(const Statistics::MethodEntry& entry) {
  return entry.compares == Statistics::Compares::AgainstControl;
}

// What the options ask of a method that it does not do, refused with its
// key before any file is read. Of what the method needs, Analyze checks
// the data set too; the command is refused here already, for its usage
// status and a message that names the command that gives what it needs.
void CheckMethodTakes(const std::string& command, const Statistics::MethodEntry& method, const Options& options) {
  const std::string key = method.key;
  if (method.compares != Statistics::Compares::AgainstControl && (options.control || options.alternative)) {
    throw UsageError{"--control and --alternative are for a method against a control: use them with --method " +
                     Statistics::MethodKeys(AgainstControl)};
  }
  if (method.needs == Statistics::Needs::Observations && command == "summary") {
    throw UsageError{"--method " + key + " needs each group's observations: give them to tukey raw"};
  }
  if (!method.adjustable && options.adjust) {
    throw UsageError{"--method " + key + " takes no --adjust: its p-values are adjusted by the method itself"};
  }
  if (!method.columns.intervals && options.plot) {
    throw UsageError{"--plot draws the intervals of the differences, and --method " + key + " has none"};
  }
  // The report and the search's log are those of the critical-value search.
  if (!method.searched && options.format->written == Written::Report) {
    throw UsageError{"the report is Tukey-Kramer's: use --format table, csv or json with --method " + key};
  }
  if (!method.searched && options.log) throw UsageError{"--method " + key + " runs no search, so it has no --log"};
}

// The analysis in a format other than the report, to -o or standard output.
void WriteFormat(const Options& options, const Statistics::Analysis& analysis, std::ostream& out) {
  if (options.format->written == Written::Workbook) {
    Formats::WriteXlsx(*options.output, analysis);
    return;
  }
  const std::string text = options.format->text(analysis);
  if (options.ToStandardOutput()) {
    out << text << std::flush;
    return;
  }
  // A file replaces an existing one only when complete.
  Runtime::TextWriter file(*options.output);
  file.Write(text);
  file.Commit();
}

// The simultaneous intervals as an image; when the pairs are too many to
// draw, the image and standard error say which were drawn.
void WritePlot(const std::string& path, const Statistics::AnalysisResult& result,
               const std::vector<std::string>& labels, const Io& io) {
  const Plot::PlotSummary summary = WriteIntervalPlot(io.console.plotModule, path, result, labels);
  if (summary.shownPairs < summary.allPairs) {
    io.err << "tukey: the plot shows the " << summary.shownPairs << " of " << summary.allPairs
           << " pairs whose difference is largest against its critical difference\n";
  }
}

// The group that --control names, by its label; the first by default.
std::int32_t ControlGroup(const Options& options, const Statistics::DataSet& data) {
  if (!options.control) return 1;
  const std::string wanted = Typed(*options.control);
  const std::vector<std::string>& labels = data.Labels();
  for (std::size_t g = 0; g < labels.size(); ++g) {
    if (labels[g] == wanted) return static_cast<std::int32_t>(g + 1);
  }
  std::string known;
  for (const std::string& label : Runtime::Utf8Labels(labels)) known += (known.empty() ? "" : ", ") + label;
  throw Runtime::Error("tukey: --control " + *options.control + " names no group; the groups are " + known);
}

// The number of pairs a method compares in a data set of `groups` groups.
std::size_t PairsCompared(const Statistics::MethodEntry& method, std::int32_t groups) {
  const auto a = static_cast<std::size_t>(groups);
  switch (method.compares) {
    case Statistics::Compares::AllPairs: return a * (a - 1) / 2;
    case Statistics::Compares::AgainstControl: return a - 1;
  }
  return 0;
}

// The analysis of a file by the chosen method: its report, as the window
// writes it, or another format, then the plot if asked for. Everything that
// can be checked is checked before the report is begun.
int RunAnalysis(const std::string& command, const Options& given, const Io& io) {
  if (given.operands.size() != 1) throw UsageError{command + " needs one FILE"};
  if (!given.alpha) throw UsageError{command + " needs --alpha PCT"};
  const Statistics::MethodEntry& method = *Statistics::EntryOfKey(given.method);
  Options options = given;
  if (!options.format) options.format = FormatOf(method.searched ? "report" : "table");
  const bool report = options.format->written == Written::Report;
  if (options.encoding && !report) throw UsageError{"--encoding is the report's; the other formats are UTF-8"};
  // A workbook is binary: no terminal or pipe of text is the place for it.
  if (options.format->written == Written::Workbook && options.ToStandardOutput()) {
    throw UsageError{"--format xlsx needs -o FILE.xlsx"};
  }
  CheckMethodTakes(command, method, options);
  const std::string& file = options.operands[0];
  // A folder opens as a file would not, and the system calls that access
  // denied; the user is better told what it is.
  if (std::filesystem::is_directory(file)) throw UsageError{file + " is a folder: give " + command + " a file"};
  std::optional<Statistics::Summaries> summaries;
  std::optional<UPairlo::RawGroups> raw;
  if (command == "summary") {
    summaries = UPairlo::LoadAnySummaryData(file, options.sheet);
  } else {
    raw = UPairlo::LoadAnyRawData(file, options.sheet, {options.group, options.value});
  }
  // Analyze refuses these summaries too; the command line names the files
  // that give the SDs, as a usage error.
  if (method.needs == Statistics::Needs::Variances && summaries && summaries->sds.empty()) {
    throw UsageError{"--method " + std::string(method.key) +
                     " needs each group's SD: give tukey summary a CSV with the header label,n,mean,sd, or the "
                     "observations to tukey raw"};
  }
  const Statistics::DataSet data = summaries ? Statistics::DataSet(*summaries) : Statistics::DataSet(*raw);
  StreamProgress progress(io.err, options.log, io.console.language);
  Statistics::AnalysisRequest request;
  request.method = method.method;
  request.alpha = Statistics::CheckedLevel(LevelInPercent(*options.alpha), data);
  if (AgainstControl(method)) request.control = ControlGroup(options, data);
  request.alternative = options.alternative.value_or(Statistics::Alternative::TwoSided);
  request.adjustment = options.adjust.value_or(Statistics::Adjustment::Holm);
  request.extent = report ? Statistics::Extent::Intervals : Statistics::Extent::Complete;
  request.search = &progress;
  // A long wait is announced.
  if (!report) {
    const std::size_t pairs = PairsCompared(method, data.GroupCount());
    if (pairs >= kPairsWorthANotice) {
      io.err << "tukey: computing the adjusted p-values of " << pairs << " pairs\n" << std::flush;
    }
  }
  const std::unique_ptr<Runtime::LineWriter> writer = report ? ReportWriter(options, io.console, io.out) : nullptr;
  const Statistics::Analysis analysis = Statistics::Analyze(data, request);
  if (writer) {
    if (raw) {
      UPairlo::WriteRawReport(*writer, *raw, raw->rows, analysis);
    } else {
      UPairlo::WriteSummaryReport(*writer, analysis);
    }
    writer->Commit();
  } else {
    WriteFormat(options, analysis, io.out);
  }
  if (options.plot) {
    // The report writes the labels' own bytes; only the plot needs them in
    // UTF-8, where the complete analysis has them already.
    WritePlot(*options.plot, analysis.comparisons, report ? Runtime::Utf8Labels(data.Labels()) : analysis.labels, io);
  }
  return kDone;
}

}  // namespace

int RunSummary(const Options& options, const Io& io) { return RunAnalysis("summary", options, io); }

int RunRaw(const Options& options, const Io& io) { return RunAnalysis("raw", options, io); }

}  // namespace Tukey
