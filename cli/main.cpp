#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "Cp932.h"
#include "NumberFormat.h"
#include "Tukey.h"

int main(int argc, char** argv) {
  Runtime::ProgramNumberFormat().decimalSeparator = Runtime::LocaleDecimalSeparator();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Tukey::Console console{isatty(STDOUT_FILENO) == 1, Runtime::LocaleCharset()};
  return Tukey::Run(args, std::cin, std::cout, std::cerr, console);
}
