#include "MessagesCheck.h"

#include <vector>

#include "FuzzCheck.h"
#include "Messages.h"

namespace Fuzzing {
namespace {

using Runtime::FillForm;
using Runtime::MessageForms;

// The differences of a message's recognition from what it must be, or
// nothing; `made` says whether the message was made from a form.
std::optional<std::string> CheckRecognition(const std::string& message, bool made) {
  const std::optional<Runtime::RecognisedMessage> found = Runtime::RecogniseMessage(message);
  if (!found) {
    if (made) return "a message made from a form is not recognised: " + Shown(message);
    return std::nullopt;
  }
  if (found->form >= MessageForms().size()) return "a form beyond the list for " + Shown(message);
  const Runtime::MessageForm& form = MessageForms()[found->form];
  if (FillForm(form.japanese, found->values) != message) {
    return "the recognised form and values do not give back " + Shown(message);
  }
  const std::string english = Runtime::MessageIn(Runtime::Language::English, message);
  if (english != FillForm(form.english, found->values)) {
    return "the English message is not the form's around the values: " + Shown(english);
  }
  if (Runtime::MessageIn(Runtime::Language::Japanese, message) != message) {
    return "the Japanese message changed: " + Shown(message);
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
  const std::string message = FillForm(MessageForms()[pick].japanese, values);
  if (std::optional<std::string> difference = CheckRecognition(message, true)) return difference;
  return CheckRecognition(bytes.substr(1), false);
}

}  // namespace Fuzzing
