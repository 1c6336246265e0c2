#pragma once

#include <fstream>
#include <iterator>
#include <string>

// A file of the test data, whole.
inline std::string TestFile(const std::string& name) {
  std::ifstream file(std::string(TABLES_TEST_DATA) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
