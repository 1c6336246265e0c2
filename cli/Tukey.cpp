#include "Tukey.h"

#include <exception>
#include <ostream>

#include "Errors.h"
#include "Options.h"
#include "Streams.h"
#include "Table.h"
#include "Usage.h"

// The entry: the command or the option alone that the table names, run
// with its options, and every failure as its message and exit status.
namespace Tukey {

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        const Console& console) {
  const Io io{in, out, err, console};
  try {
    if (args.empty()) throw UsageError{"no command given"};
    if (const OptionEntry* alone = AloneOptionOf(args[0])) return alone->alone(io);
    const CommandEntry* command = CommandOf(args[0]);
    if (command == nullptr) throw UsageError{"unknown command " + args[0]};
    return command->run(ParseOptions(args, *command), io);
  } catch (const UsageError& e) {
    err << "tukey: " << e.message << '\n' << UsageText();
    return kUsage;
  } catch (const Runtime::SilentAbort&) {
    return kFailed;
  } catch (const Runtime::Error& e) {
    err << Said(console.language, e.Told()) << '\n';
    return kFailed;
  } catch (...) {
    // A library's exception (Boost.Math's, the allocator's) is no signal
    // for a script: the status says failed, with what was under way.
    err << Said(console.language, Runtime::FailureMessage(std::current_exception(), Runtime::During::Analysis)) << '\n';
    return kFailed;
  }
}

}  // namespace Tukey
