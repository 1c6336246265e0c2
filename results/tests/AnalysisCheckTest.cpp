#include "AnalysisCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "CorpusReplay.h"

// The analysis fuzz target's check on its seed files and on every input that
// fuzzing found at fault, each under every method of the table, so that the
// data sets that once crashed or contradicted themselves stay fixed.
namespace {

TEST(AnalysisCheck, EveryMethodOnTheSeedsAndFindings) {
  for (std::size_t m = 0; m < Statistics::MethodTable().size(); ++m) {
    SCOPED_TRACE(Statistics::MethodTable()[m].key);
    ReplayCorpus(PT_FUZZ_CORPUS "/analysis",
                 [m](const std::string& bytes) { return Formats::CheckAnalysis(Formats::WithMethod(bytes, m)); });
  }
}

}  // namespace
