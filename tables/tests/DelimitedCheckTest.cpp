/*
 * Hands the delimited corpus and CheckDelimitedTables to ReplayCorpus as one test.
 */
#include "DelimitedCheck.h"

#include <gtest/gtest.h>

#include "CorpusReplay.h"

namespace {

TEST(DelimitedCheck, OnTheSeedsAndFindings) {
  ReplayCorpus(PT_FUZZ_CORPUS "/delimited", Fuzzing::CheckDelimitedTables);
}

}  // namespace
