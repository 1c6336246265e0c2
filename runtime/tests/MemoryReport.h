#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TextFile.h"

// Lines kept in memory, for the line formats.
class MemoryReport : public Runtime::LineWriter {
 public:
  void WriteLine(std::string_view text) override { lines.emplace_back(text); }
  void Commit() override { committed = true; }
  std::vector<std::string> lines;
  bool committed = false;
};
