/*
 * Gathers what Run needs from the process and its locale, and returns Run's status as the exit
 * status.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Cp932.h"
#include "Language.h"
#include "NumberFormat.h"
#include "PlotLoader.h"
#include "Tukey.h"

int main(int argc, char** argv) {
  Runtime::ProgramNumberFormat().decimalSeparator = Runtime::LocaleDecimalSeparator();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // With an error code, a failed read_symlink gives an empty path instead of throwing.
  std::error_code unknown;
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
  const Tukey::Console console{isatty(STDOUT_FILENO) == 1, Runtime::LocaleCharset(),
                               Tukey::PlotModuleBeside(executable), Runtime::SystemLanguage()};
  return Tukey::Run(args, std::cin, std::cout, std::cerr, console);
}
