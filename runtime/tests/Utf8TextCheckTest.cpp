/*
 * Replays the utf8 corpus through CheckUtf8Text as one ordinary test.
 */
#include "Utf8TextCheck.h"

#include <gtest/gtest.h>

#include "CorpusReplay.h"

namespace {

TEST(Utf8TextCheck, OnTheSeedsAndFindings) { ReplayCorpus(PT_FUZZ_CORPUS "/utf8", Fuzzing::CheckUtf8Text); }

}  // namespace
