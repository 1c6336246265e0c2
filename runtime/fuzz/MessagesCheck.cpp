#include "MessagesCheck.h"

#include <algorithm>
#include <vector>

#include "Errors.h"
#include "FuzzCheck.h"
#include "Messages.h"

namespace Fuzzing {
namespace {

using Runtime::FillForm;
using Runtime::MessageForms;

// A form's marker numbers, sorted: each language puts every value somewhere,
// in the order its sentence needs.
std::vector<char> MarkersOf(const std::string& form) {
  std::vector<char> markers;
  for (std::size_t i = 0; i + 1 < form.size(); ++i) {
    if (form[i] == '%' && form[i + 1] >= '1' && form[i + 1] <= '9') markers.push_back(form[++i]);
  }
  std::sort(markers.begin(), markers.end());
  return markers;
}

// The differences of an error thrown by code from its form filled with its
// values, in both languages, or nothing.
std::optional<std::string> CheckCoded(const Runtime::MessageForm& form, const std::vector<std::string>& values) {
  if (&Runtime::FormOf(form.code) != &form) return "a form out of its code's place: " + Shown(form.japanese);
  if (MarkersOf(form.japanese) != MarkersOf(form.english)) {
    return "the English form's markers differ from the Japanese: " + Shown(form.english);
  }
  const Runtime::Error error(form.code, values);
  const std::string japanese = FillForm(form.japanese, values);
  if (error.what() != japanese) return "what() is not the Japanese form filled: " + Shown(error.what());
  if (Runtime::MessageIn(Runtime::Language::Japanese, error.Told()) != japanese) {
    return "the Japanese message is not what() for " + Shown(japanese);
  }
  const std::string english = Runtime::MessageIn(Runtime::Language::English, error.Told());
  if (english != FillForm(form.english, values)) {
    return "the English message is not the form's around the values: " + Shown(english);
  }
  return std::nullopt;
}

// A text that no form makes passes through both languages as it is; what(),
// a C string, up to its first NUL.
std::optional<std::string> CheckPlain(const std::string& text) {
  const Runtime::Error error(text);
  if (error.what() != text.substr(0, text.find('\0'))) return "a plain error's what() changed: " + Shown(error.what());
  if (error.Told().Code()) return "a plain text took a code: " + Shown(text);
  for (const Runtime::Language language : {Runtime::Language::Japanese, Runtime::Language::English}) {
    if (Runtime::MessageIn(language, error.Told()) != text) return "a plain text changed: " + Shown(text);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckMessages(const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto pick = static_cast<unsigned char>(bytes[0]) % MessageForms().size();
  std::vector<std::string> values{""};
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') {
      values.emplace_back();
    } else {
      values.back() += bytes[i];
    }
  }
  // Each marker needs a value; missing ones are empty.
  values.resize(std::max<std::size_t>(values.size(), 9));
  if (std::optional<std::string> difference = CheckCoded(MessageForms()[pick], values)) return difference;
  return CheckPlain(bytes.substr(1));
}

}  // namespace Fuzzing
