#include "Translation.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QTranslator>

#include "Messages.h"
#include "Settings.h"

namespace Runtime {

namespace {

// The translation's file name without ".qm"; both programs share it.
const QString kEnglishCatalogue = QStringLiteral("pairwisetukey_en");
const QString kLanguageKey = QStringLiteral("language");

// Both programs keep one choice: a user who reads one in English reads the other so too.
QSettings LanguageSettings() { return StoredSettings(); }

const char* ChoiceKey(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::Japanese: return "ja";
    case LanguageChoice::English: return "en";
    case LanguageChoice::System: break;
  }
  return "system";
}

}  // namespace

LanguageChoice StoredLanguageChoice() {
  const QString stored = LanguageSettings().value(kLanguageKey).toString();
  if (stored == QLatin1String(ChoiceKey(LanguageChoice::Japanese))) return LanguageChoice::Japanese;
  if (stored == QLatin1String(ChoiceKey(LanguageChoice::English))) return LanguageChoice::English;
  return LanguageChoice::System;
}

void StoreLanguageChoice(LanguageChoice choice) {
  QSettings settings = LanguageSettings();
  settings.setValue(kLanguageKey, QString::fromLatin1(ChoiceKey(choice)));
  settings.sync();
}

Language ChosenLanguage(LanguageChoice choice, Language system) {
  switch (choice) {
    case LanguageChoice::Japanese: return Language::Japanese;
    case LanguageChoice::English: return Language::English;
    case LanguageChoice::System: break;
  }
  return system;
}

bool LoadEnglishTranslation(QTranslator& translator, const QString& directory) {
  if (!directory.isEmpty()) return translator.load(kEnglishCatalogue, directory);
  // Installed, the translations lie in the data folder beside the programs'
  // folder; in the build tree, in the folder the build made them in.
  const QStringList places = {
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pairwise-tukey/translations"),
      QStringLiteral(PT_BUILD_TRANSLATIONS)};
  for (const QString& place : places) {
    if (translator.load(kEnglishCatalogue, place)) return true;
  }
  return false;
}

Language InstallLanguage() {
  if (ChosenLanguage(StoredLanguageChoice(), SystemLanguage()) == Language::Japanese) return Language::Japanese;
  auto* translator = new QTranslator(qApp);
  if (!LoadEnglishTranslation(*translator)) {
    delete translator;
    return Language::Japanese;
  }
  QCoreApplication::installTranslator(translator);
  return Language::English;
}

QString TranslatedMessage(const Message& message) {
  if (!message.Code()) return QString::fromStdString(message.Japanese());
  const QString form = QCoreApplication::translate(kMessageContext, FormOf(*message.Code()).japanese);
  return QString::fromStdString(FillForm(form.toStdString(), message.Values()));
}

QWidget* MakeLanguageButton(QWidget* parent, Modal& modal, const QString& programName) {
  auto* button = new QToolButton(parent);
  button->setText(QCoreApplication::translate("Runtime::Language", "言語"));
  button->setPopupMode(QToolButton::InstantPopup);
  // The windows' tab orders are designed without it; the mouse reaches it.
  button->setFocusPolicy(Qt::NoFocus);
  // Room for the menu's arrow beside the name rather than over its last letter.
  button->setStyleSheet(QStringLiteral("QToolButton { padding-right: 12px; }"));
  auto* menu = new QMenu(button);
  auto* group = new QActionGroup(menu);
  // Each language is named in its own words, so that a user who cannot read
  // the other one still finds theirs.
  const std::pair<LanguageChoice, QString> choices[] = {
      {LanguageChoice::System, QCoreApplication::translate("Runtime::Language", "システムの設定に従う")},
      {LanguageChoice::Japanese, QStringLiteral("日本語")},
      {LanguageChoice::English, QStringLiteral("English")}};
  const LanguageChoice stored = StoredLanguageChoice();
  for (const auto& [choice, name] : choices) {
    QAction* action = menu->addAction(name);
    action->setCheckable(true);
    action->setChecked(choice == stored);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, button, [&modal, programName, choice = choice] {
      StoreLanguageChoice(choice);
      // "The language changes when the program starts next time."
      modal.ShowMessageBox(programName, QCoreApplication::translate("Runtime::Language",
                                                                    "言語は次にプログラムを起動したときに変わります"));
    });
  }
  button->setMenu(menu);
  button->adjustSize();
  return button;
}

}  // namespace Runtime
