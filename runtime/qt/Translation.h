#pragma once

#include <QString>

#include "Language.h"
#include "Messages.h"
#include "Modal.h"

class QTranslator;
class QWidget;

// The window programs' language: Japanese texts in the source, the English
// translation loaded for a user whose locale names another language or who
// chose English in the window.
namespace Runtime {

// The user's choice, kept between runs: follow the locale, or one language.
enum class LanguageChoice { System, Japanese, English };
LanguageChoice StoredLanguageChoice();
void StoreLanguageChoice(LanguageChoice choice);

// The language the windows speak for a choice and the locale's language.
Language ChosenLanguage(LanguageChoice choice, Language system);

// Loads the English translation into `translator` from `directory`, or, with
// no directory, from the installed translations beside the program or from
// the build tree; false when it is not found.
bool LoadEnglishTranslation(QTranslator& translator, const QString& directory = {});

// Installs the translation for the stored choice and the user's locale, before
// any window is made; the language the windows will speak.
Language InstallLanguage();

// A message from the core in the windows' language: its Japanese form through
// the installed translation, filled with its values; a plain text as it is.
QString TranslatedMessage(const Message& message);

// "言語" (Language): a button whose menu chooses the language of the next
// start; both programs put one in their window.
QWidget* MakeLanguageButton(QWidget* parent, Modal& modal, const QString& programName);

}  // namespace Runtime
