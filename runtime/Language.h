#pragma once

#include <string>
#include <string_view>

// The language of the programs' texts. The texts are written in Japanese; a
// user whose locale names another language reads them in English.
namespace Runtime {

enum class Language { Japanese, English };

// The language for a locale name such as "ja_JP.UTF-8", "en_US" or "C".
// Japanese, and a locale that names no language (empty, C, POSIX), keep the
// Japanese texts; every other language reads English.
Language LanguageOfLocale(std::string_view localeName);

// The locale that decides the messages' language, as the C library picks it:
// LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty.
std::string MessagesLocaleName();

// The language of the user's locale.
Language SystemLanguage();

}  // namespace Runtime
