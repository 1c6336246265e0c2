#include "Usage.h"

#include <sstream>

#include "Methods.h"
#include "Table.h"

namespace Tukey {
namespace {

// Where the descriptions of the commands and of the options begin, the
// width a generated description wraps to, and where the synopsis's
// continuation lines begin.
constexpr std::size_t kCommandIndent = 11;
constexpr std::size_t kOptionIndent = 17;
constexpr std::size_t kUsageWidth = 74;
constexpr std::size_t kSynopsisIndent = 21;

// The text's lines, each after the first indented by `indent`.
std::string Indented(const std::string& text, std::size_t indent) {
  std::string lines;
  for (const char c : text) lines += c == '\n' ? "\n" + std::string(indent, ' ') : std::string(1, c);
  return lines + "\n";
}

// A label and its description: a description with line breaks keeps them,
// any other is wrapped at word boundaries.
std::string Described(const std::string& label, const std::string& text, std::size_t indent) {
  std::string described = label + std::string(label.size() < indent ? indent - label.size() : 1, ' ');
  if (text.find('\n') != std::string::npos) return described + Indented(text, indent);
  std::size_t column = described.size();
  std::istringstream stream(text);
  bool first = true;
  for (std::string word; stream >> word; first = false) {
    if (!first && column + 1 + word.size() > kUsageWidth) {
      described += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!first) {
      described += ' ';
      ++column;
    }
    described += word;
    column += word.size();
  }
  return described + "\n";
}

bool AgainstControl(const Statistics::MethodEntry& entry) {
  return entry.compares == Statistics::Compares::AgainstControl;
}
bool Adjustable(const Statistics::MethodEntry& entry) { return entry.adjustable; }

// An option's description with the keys of the method table in place of
// its placeholders: --method with every method's key and what it is for
// ("a (...), or b ..."), and the methods that take an option.
std::string Expanded(std::string text) {
  std::string methods;
  for (const Statistics::MethodEntry& entry : Statistics::MethodTable()) {
    methods += (methods.empty() ? "" : ", or ") + std::string(entry.key) + entry.usage;
  }
  const std::pair<const char*, std::string> keys[] = {
      {"{methods}", methods},
      {"{against-control}", Statistics::MethodKeys(AgainstControl)},
      {"{adjustable}", Statistics::MethodKeys(Adjustable)},
      {"{adjustments}", AdjustmentKeys()},
  };
  for (const auto& [placeholder, replacement] : keys) {
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
      text.replace(at, std::string(placeholder).size(), replacement);
    }
  }
  return text;
}

std::string Composed() {
  std::string text;
  for (const CommandEntry& command : CommandTable()) {
    for (const char* form : command.synopsis) {
      text += (text.empty() ? "Usage: tukey " : "       tukey ") + Indented(form, kSynopsisIndent);
    }
  }
  for (const CommandEntry& command : CommandTable()) {
    for (const Paragraph& paragraph : command.usage) {
      text += Described(std::string("  ") + paragraph.label, paragraph.text, kCommandIndent);
    }
  }
  for (const OptionEntry& option : OptionTable()) {
    if (option.usage == nullptr) continue;
    const std::string label =
        std::string("  ") + option.name + (option.argument ? std::string(" ") + option.argument : "");
    text += Described(label, Expanded(option.usage), kOptionIndent);
  }
  return text;
}

}  // namespace

const std::string& UsageText() {
  static const std::string text = Composed();
  return text;
}

}  // namespace Tukey
