#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "Language.h"
#include "Messages.h"
#include "Options.h"
#include "SearchProgress.h"
#include "TextFile.h"

// Where tukey's output goes: the search's progress and the core's messages
// to standard error, the report to standard output or a file in its
// character set.
namespace Tukey {

// A message of the core (the computations, the files) in the user's
// language: every message of theirs that tukey writes passes here.
std::string Said(Runtime::Language language, const Runtime::Message& message);

// Progress lines go to standard error, one each, as the search logs them.
class StreamProgress : public USeekQNEq::SearchProgress {
 public:
  StreamProgress(std::ostream& err, bool logLines, Runtime::Language language)
      : err_(err), logLines_(logLines), language_(language) {}
  void LogLine(const std::string& text) override;
  void ReportUnsuitableBracket(const Runtime::Message& message) override;

 private:
  std::ostream& err_;
  bool logLines_;
  Runtime::Language language_;
};

// Where the report goes: standard output or -o, in its character set.
std::unique_ptr<Runtime::LineWriter> ReportWriter(const Options& options, const Console& console, std::ostream& out);

}  // namespace Tukey
