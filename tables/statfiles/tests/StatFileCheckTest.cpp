/*
 * Hands the statfile corpus and CheckStatFile to ReplayCorpus as one test.
 */
#include "StatFileCheck.h"

#include <gtest/gtest.h>

#include "CorpusReplay.h"

namespace {

TEST(StatFileCheck, OnTheSeedsAndFindings) { ReplayCorpus(PT_FUZZ_CORPUS "/statfile", Fuzzing::CheckStatFile); }

}  // namespace
