/*
 * Runs the calculator's form under the English translation, through its start texts, one rejected
 * input and one good calculation.
 */
#include <gtest/gtest.h>

#include "EnglishTranslation.h"
#include "FakeModal.h"
#include "NumberFormat.h"
#include "TForm1.h"

// The calculator as a user whose locale names another language sees it.
namespace {

using UQcrital::TForm1;

TEST(EnglishCalculator, EveryTextIsEnglishAndTheMessagesToo) {
  // Comes before the form, whose texts are checked as soon as it is shown.
  EnglishTranslation english;
  ASSERT_TRUE(english.loaded) << "no English translation in " PT_TEST_TRANSLATIONS;
  Runtime::ProgramNumberFormat() = {'.', Runtime::ExponentStyle::Minimal};
  FakeModal modal;
  TForm1 form(modal);
  form.show();
  EXPECT_EQ(form.MsgLabel->text(), "Set the values and click the Calc button");
  EXPECT_EQ(JapaneseTextsIn(&form), QStringList());

  form.AEdit->setText(QStringLiteral("1"));
  form.CalcButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].text, "The number of groups must be from 2 to 1000.");
  // The same form must recover from the error, and the translation must leave the result's text as
  // it is.
  form.AEdit->setText(QStringLiteral("3"));
  form.CalcButton->click();
  EXPECT_EQ(form.MsgLabel->text(), "q = 3.48642");
  Runtime::ProgramNumberFormat() = {};
}

}  // namespace
