/*
 * Hands the batch corpus folder to ReplayCorpus, with CheckBatchLines as the check.
 */
#include "BatchCheck.h"

#include <gtest/gtest.h>

#include "CorpusReplay.h"

namespace {

TEST(BatchCheck, OnTheSeedsAndFindings) { ReplayCorpus(PT_FUZZ_CORPUS "/batch", Tukey::CheckBatchLines); }

}  // namespace
