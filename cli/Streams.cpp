#include "Streams.h"

#include <ostream>
#include <stdexcept>

#include "Cp932.h"
#include "Messages.h"

namespace Tukey {

std::string Said(Runtime::Language language, const Runtime::Message& message) {
  return Runtime::MessageIn(language, message);
}

void StreamProgress::LogLine(const std::string& text) {
  if (logLines_) err_ << text << '\n' << std::flush;
}

void StreamProgress::ReportUnsuitableBracket(const Runtime::Message& message) {
  err_ << Said(language_, message) << '\n';
}

namespace {

// A line of the report in its encoding: the workbench's bytes with CR LF
// when no character set is named, else converted, with a plain line end.
std::string EncodedLine(std::string_view line, const std::string& charset) {
  if (charset.empty()) return std::string(line) + "\r\n";
  return Runtime::Cp932ToCharset(line, charset) + "\n";
}

// The report on standard output, all at once when it is complete.
class StreamReport : public Runtime::LineWriter {
 public:
  StreamReport(std::ostream& out, std::string charset) : out_(out), charset_(std::move(charset)) {}
  void WriteLine(std::string_view text) override { text_ += EncodedLine(text, charset_); }
  void Commit() override { out_ << text_ << std::flush; }

 private:
  std::ostream& out_;
  std::string charset_;
  std::string text_;
};

// The report in another character set into a file, which replaces an
// existing one only when complete.
class EncodedFileReport : public Runtime::LineWriter {
 public:
  EncodedFileReport(const std::string& path, std::string charset) : file_(path), charset_(std::move(charset)) {}
  void WriteLine(std::string_view text) override { file_.Write(EncodedLine(text, charset_)); }
  void Commit() override { file_.Commit(); }

 private:
  Runtime::TextWriter file_;
  std::string charset_;
};

// The report's character set: the one --encoding names, else the
// terminal's when the report goes to one, else none, for the workbench's own
// bytes.
std::string ReportCharset(const Options& options, const Console& console) {
  if (options.encoding) return *options.encoding;
  if (!options.ToStandardOutput() || !console.outputIsTerminal) return "";
  // The C locale names ASCII, which holds no Japanese; a terminal is then
  // most likely UTF-8, as nearly all are today. So is one whose character
  // set iconv does not know.
  if (console.charset.empty() || console.charset == "ANSI_X3.4-1968") return "UTF-8";
  try {
    Runtime::Cp932ToCharset("", console.charset);
  } catch (const std::runtime_error&) {
    return "UTF-8";
  }
  return console.charset;
}

}  // namespace

std::unique_ptr<Runtime::LineWriter> ReportWriter(const Options& options, const Console& console, std::ostream& out) {
  const std::string charset = ReportCharset(options, console);
  if (options.ToStandardOutput()) return std::make_unique<StreamReport>(out, charset);
  if (!charset.empty()) return std::make_unique<EncodedFileReport>(*options.output, charset);
  return std::make_unique<Runtime::TextWriter>(*options.output);
}

}  // namespace Tukey
