/*
 * Checks how the display language is chosen, stored and shown, and that the core's messages read
 * the same in the windows as on the command line. The settings tests share a fixture that points
 * QSettings at a fresh folder, so what StoreLanguageChoice writes there is what
 * StoredLanguageChoice and the menu read back. The message tests compare the Qt catalogue with the
 * forms listed by MessageForms, once with the English translation loaded and once without it.
 */
#include "Translation.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include "EnglishTranslation.h"
#include "FakeModal.h"
#include "Messages.h"

namespace {

using Runtime::Language;
using Runtime::LanguageChoice;

// Each test keeps its settings in a folder of its own.
class LanguageSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The path must be set before a QSettings object is made, as objects that exist already keep
    // their old location.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  }
  // GoogleTest makes a new fixture for each test, so this folder starts empty and is removed with
  // the fixture.
  QTemporaryDir folder;
};

TEST_F(LanguageSettings, TheChoiceOverridesTheLocaleAndIsKept) {
  // Must come before the loop: with nothing stored yet, the choice reads as System.
  EXPECT_EQ(Runtime::StoredLanguageChoice(), LanguageChoice::System);
  struct Case {
    LanguageChoice choice;
    Language system, shown;
  };
  // The explicit choices are paired with the opposite system language, so a result that came from
  // the locale would fail.
  const Case cases[] = {
      {LanguageChoice::System, Language::Japanese, Language::Japanese},
      {LanguageChoice::System, Language::English, Language::English},
      {LanguageChoice::Japanese, Language::English, Language::Japanese},
      {LanguageChoice::English, Language::Japanese, Language::English},
  };
  for (const Case& c : cases) {
    Runtime::StoreLanguageChoice(c.choice);
    EXPECT_EQ(Runtime::StoredLanguageChoice(), c.choice);
    EXPECT_EQ(Runtime::ChosenLanguage(Runtime::StoredLanguageChoice(), c.system), c.shown)
        << "choice " << static_cast<int>(c.choice) << ", system " << static_cast<int>(c.system);
  }
}

TEST_F(LanguageSettings, TheMenuStoresTheChoiceAndSaysWhenItTakesEffect) {
  Runtime::StoreLanguageChoice(LanguageChoice::Japanese);
  QWidget window;
  FakeModal modal;
  auto* button = qobject_cast<QToolButton*>(Runtime::MakeLanguageButton(&window, modal, QStringLiteral("PPairlo")));
  // qobject_cast gives null for another widget type; the assertion stops the test before the
  // pointer is used.
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "言語");
  const QList<QAction*> actions = button->menu()->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[1]->text(), "日本語");
  EXPECT_TRUE(actions[1]->isChecked());
  EXPECT_EQ(actions[2]->text(), "English");
  // trigger() runs the connected code before it returns, so the stored choice and the recorded box
  // can be checked straight away.
  actions[2]->trigger();
  EXPECT_EQ(Runtime::StoredLanguageChoice(), LanguageChoice::English);
  EXPECT_TRUE(actions[2]->isChecked());
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].title, "PPairlo");
  EXPECT_EQ(modal.boxes[0].text, "言語は次にプログラムを起動したときに変わります");
  actions[0]->trigger();
  EXPECT_EQ(Runtime::StoredLanguageChoice(), LanguageChoice::System);
}

// The command line's English forms of the core's messages are the ones the
// windows show: the catalogue's translation of each form.
TEST(CoreMessages, TheCataloguesFormsAreTheCommandLines) {
  EnglishTranslation english;
  ASSERT_TRUE(english.loaded);
  for (const Runtime::MessageForm& form : Runtime::MessageForms()) {
    EXPECT_EQ(QCoreApplication::translate(Runtime::kMessageContext, form.japanese).toStdString(), form.english)
        << "form: " << form.japanese;
  }
  EXPECT_EQ(Runtime::TranslatedMessage({Runtime::MessageCode::NotAnInteger, {"1x"}}),
            "'1x' is not a valid integer value");
  // A plain message has no code to look up, so it comes out unchanged even with the translation
  // loaded.
  EXPECT_EQ(Runtime::TranslatedMessage(Runtime::Message::Plain("Calculation ended...Output File = /tmp/r.txt")),
            "Calculation ended...Output File = /tmp/r.txt");
}

TEST(CoreMessages, WithoutTheTranslationTheyStayJapanese) {
  EXPECT_EQ(Runtime::TranslatedMessage({Runtime::MessageCode::NotAnInteger, {"1x"}}), "'1x' は整数ではありません");
}

}  // namespace
