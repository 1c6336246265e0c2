#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Language.h"

// The messages that the core composes (errors, the report's file dialog, the
// search's own notice) are Japanese, in UTF-8. A front end shows them in the
// user's language by recognising the form a message was made from and
// putting its English form around the same values.
namespace Runtime {

// One form: the Japanese text with "%1", "%2" where the values go, and its
// English text with the same markers.
struct MessageForm {
  const char* japanese;
  const char* english;
};

// Every form the core composes. The window programs translate the Japanese
// forms with Qt's translator under the context kMessageContext; the English
// column is what the command line prints and must equal the translation.
const std::vector<MessageForm>& MessageForms();
inline constexpr const char* kMessageContext = "Runtime::Messages";

// The form a message was made from and its values in marker order, or
// nothing when it is not one of the forms.
struct RecognisedMessage {
  std::size_t form;
  std::vector<std::string> values;
};
std::optional<RecognisedMessage> RecogniseMessage(const std::string& message);

// The message in `language`: its English form with the same values, or the
// message as it is when it is Japanese that is asked for or the form is not
// known.
std::string MessageIn(Language language, const std::string& message);

// A form with its markers replaced by the values: "%1" by values[0], ...
std::string FillForm(const std::string& form, const std::vector<std::string>& values);

}  // namespace Runtime
