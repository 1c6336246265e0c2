/*
 * Replays the messages corpus through CheckMessages as one ordinary test.
 */
#include "MessagesCheck.h"

#include <gtest/gtest.h>

#include "CorpusReplay.h"

namespace {

TEST(MessagesCheck, OnTheSeedsAndFindings) { ReplayCorpus(PT_FUZZ_CORPUS "/messages", Fuzzing::CheckMessages); }

}  // namespace
