#include "Options.h"

#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "Table.h"

namespace Tukey {

std::string Typed(const std::string& argument) { return Runtime::Utf8ToCp932(argument); }

// A bare number below the least level, 0.1 %, is most likely a fraction
// given for a percent, and the message says so; the level's own checks
// (CheckedLevel) follow.
std::string LevelInPercent(const std::string& given) {
  const bool percentSign = !given.empty() && given.back() == '%';
  const std::string number = percentSign ? given.substr(0, given.size() - 1) : given;
  if (percentSign) return Typed(number);
  Extended percent = 0;
  try {
    percent = Runtime::StrToFloat(Typed(number));
  } catch (const Runtime::ConversionError&) {
    return Typed(number);  // the level's own conversion error follows
  }
  constexpr Extended kLeastPercent = 0.1L;
  if (percent > 0 && percent < kLeastPercent) {
    throw UsageError{"--alpha is in percent: " + number + " means " + number +
                     " %, below the least level of 0.1 %; for a level of " + number + " as a fraction give --alpha " +
                     Runtime::FormatGeneral(percent * 100, 6, 1)};
  }
  return Typed(number);
}

// Every option's value is checked before whether the command takes it.
Options ParseOptions(const std::vector<std::string>& args, const CommandEntry& command) {
  Options options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionEntry* option = OptionOf(arg);
    if (option == nullptr) {
      if (arg.rfind("--", 0) == 0) throw UsageError{"unknown option " + arg};
      options.operands.push_back(arg);
      continue;
    }
    options.given.push_back(arg);
    std::string value;
    if (option->argument != nullptr) {
      if (++i == args.size()) throw UsageError{arg + " needs a value"};
      value = args[i];
    }
    option->set(options, value);
  }
  for (const std::string& name : options.given) {
    if ((OptionOf(name)->commands & command.bit) == 0) {
      throw UsageError{command.name + std::string(" takes no ") + name};
    }
  }
  return options;
}

}  // namespace Tukey
