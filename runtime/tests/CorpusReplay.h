#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "ScratchFolder.h"

// Replays a fuzz target's check on every file of its seed folder, where the
// inputs that fuzzing found at fault are kept too, so that each stays fixed.
inline void ReplayCorpus(const std::string& folder, const Fuzzing::Check& check) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::optional<std::string> difference = check(ReadBytes(entry.path().string()));
    EXPECT_FALSE(difference) << *difference;
    ++count;
  }
  EXPECT_GT(count, 0) << folder;
}
