#include <iostream>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "Tukey.h"

int main(int argc, char** argv) {
  Runtime::ProgramNumberFormat().decimalSeparator = Runtime::LocaleDecimalSeparator();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Tukey::Run(args, std::cin, std::cout, std::cerr);
}
