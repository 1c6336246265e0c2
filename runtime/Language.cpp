#include "Language.h"

#include <cstdlib>

namespace Runtime {

Language LanguageOfLocale(std::string_view localeName) {
  // "ll_CC.charset@modifier": the language is what comes before the country,
  // the character set and the modifier.
  const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
  if (language.empty() || language == "C" || language == "POSIX" || language == "ja") return Language::Japanese;
  return Language::English;
}

std::string MessagesLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

Language SystemLanguage() { return LanguageOfLocale(MessagesLocaleName()); }

}  // namespace Runtime
