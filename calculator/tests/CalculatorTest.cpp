/*
 * Drives the calculator's form the way a user would, by filling the edits and clicking Calc, and
 * checks the label, the focus, the boxes and the progress windows that follow. The fixture hands
 * the form a FakeModal, so an error lands in a vector instead of holding the run at a dialog. An
 * application-wide event filter counts the progress windows shown, and a scan of the top-level
 * widgets tells whether one outlived its search. The number format is shared by the whole program,
 * so the fixture sets it before each test and resets it after.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include "FakeModal.h"
#include "FormQ.h"
#include "NumberFormat.h"
#include "TForm1.h"

namespace {

using UQcrital::TForm1;

// Notes every progress window that is shown.
class ProgressWindowWatch : public QObject {
 public:
  // A filter on the application object sees the events of every widget in its thread, so a window
  // created later inside the search is caught without being known here.
  ProgressWindowWatch() { qApp->installEventFilter(this); }
  ~ProgressWindowWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<USeekQNEq::TFormQ*>(watched)) ++shown;
    // False lets the event go on to its receiver; true would swallow the Show event.
    return false;
  }
  int shown = 0;
};

// The next control that the Tab key reaches from `widget`.
QWidget* NextTabStop(QWidget* widget) {
  // The focus chain is a ring that also holds labels and other widgets without Tab focus, which
  // the loop skips. Coming back to `widget` ends the walk, so a lone tab stop returns itself.
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  return next;
}

// Hidden windows are top-level widgets too, so a progress window that was merely hidden still
// counts; it has to be destroyed.
bool AnyProgressWindowLeft() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<USeekQNEq::TFormQ*>(widget)) return true;
  }
  return false;
}

class Calculator : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::ProgramNumberFormat() = {'.', Runtime::ExponentStyle::Minimal};
    form.show();
  }
  void TearDown() override { Runtime::ProgramNumberFormat() = {}; }

  // The tests read the label and the boxes as soon as this returns, so the click must run the
  // whole calculation before it comes back.
  void Calculate(const QString& alpha, const QString& a, const QString& df) {
    form.AlphaEdit->setText(alpha);
    form.AEdit->setText(a);
    form.DFEdit->setText(df);
    form.CalcButton->click();
  }

  FakeModal modal;
  // Declared after `modal`, so the box recorder is constructed before the form that is given it
  // and destroyed after it.
  TForm1 form{modal};
};

TEST_F(Calculator, StartState) {
  EXPECT_EQ(form.windowTitle(), "Form1");
  EXPECT_EQ(form.MsgLabel->text(), "値を設定してCalcボタンをクリックして下さい");
  EXPECT_EQ(form.AlphaEdit->text(), "0.05");
  EXPECT_EQ(form.AEdit->text(), "3");
  EXPECT_EQ(form.DFEdit->text(), "30");
  EXPECT_EQ(form.Label1->text(), "Alpha =");
  EXPECT_EQ(form.Label2->text(), "a =");
  EXPECT_EQ(form.Label3->text(), "df =");
  EXPECT_EQ(form.CalcButton->text(), "Calc");
  EXPECT_EQ(form.ExitButton->text(), "Exit");

  EXPECT_EQ(form.MsgLabel->pos(), QPoint(120, 16));
  EXPECT_EQ(form.Label1->pos(), QPoint(184, 64));
  EXPECT_EQ(form.Label2->pos(), QPoint(216, 128));
  EXPECT_EQ(form.Label3->pos(), QPoint(216, 192));
  EXPECT_EQ(form.AlphaEdit->geometry(), QRect(248, 64, 121, 24));
  EXPECT_EQ(form.AEdit->geometry(), QRect(248, 128, 121, 24));
  EXPECT_EQ(form.DFEdit->geometry(), QRect(248, 192, 113, 24));
  EXPECT_EQ(form.CalcButton->geometry(), QRect(144, 248, 75, 25));
  EXPECT_EQ(form.ExitButton->geometry(), QRect(360, 248, 75, 25));

  EXPECT_EQ(form.font().family(), "IPAPGothic");
  EXPECT_EQ(form.font().pixelSize(), 16);

  // Tab order: Calc, Exit, the level, the groups, the degrees of freedom.
  EXPECT_EQ(form.focusWidget(), form.CalcButton);
  EXPECT_EQ(NextTabStop(form.CalcButton), form.ExitButton);
  EXPECT_EQ(NextTabStop(form.ExitButton), form.AlphaEdit);
  EXPECT_EQ(NextTabStop(form.AlphaEdit), form.AEdit);
  EXPECT_EQ(NextTabStop(form.AEdit), form.DFEdit);
  EXPECT_EQ(NextTabStop(form.DFEdit), form.CalcButton);
}

TEST_F(Calculator, StartValuesGiveTheFivePercentPoint) {
  ProgressWindowWatch watch;
  form.CalcButton->click();
  EXPECT_EQ(form.MsgLabel->text(), "q = 3.48642");
  EXPECT_EQ(form.focusWidget(), form.ExitButton);
  EXPECT_TRUE(modal.boxes.empty());
  EXPECT_EQ(watch.shown, 1);
  EXPECT_FALSE(AnyProgressWindowLeft());
}

TEST_F(Calculator, OneDegreeOfFreedom) {
  Calculate("0.05", "3", "1");
  EXPECT_EQ(form.MsgLabel->text(), "q = 26.9755");
}

TEST_F(Calculator, MillionDegreesOfFreedom) {
  Calculate("0.01", "10", "1000000");
  EXPECT_EQ(form.MsgLabel->text(), "q = 5.15665");
  EXPECT_TRUE(modal.boxes.empty());
}

struct BadInput {
  const char* name;
  const char* alpha;
  const char* a;
  const char* df;
  const char* box;
};

class CalculatorBadInput : public Calculator, public ::testing::WithParamInterface<BadInput> {};

// Conversion errors and rejected arguments stop before any progress window;
// the label keeps "Calculating" and the focus stays where it was.
TEST_P(CalculatorBadInput, ShowsTheErrorBoxBeforeAnySearch) {
  const BadInput& c = GetParam();
  ProgressWindowWatch watch;
  // A successful run moves the focus to Exit, so starting on Calc makes the later focus check show
  // that the failure left it alone.
  form.CalcButton->setFocus();
  Calculate(c.alpha, c.a, c.df);
  // ASSERT rather than EXPECT, because boxes[0] is read next and must exist.
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].title, "PQcrital");
  EXPECT_EQ(modal.boxes[0].text, QString::fromUtf8(c.box));
  EXPECT_EQ(form.MsgLabel->text(), "Calculating");
  EXPECT_EQ(form.focusWidget(), form.CalcButton);
  EXPECT_EQ(watch.shown, 0);
}

const BadInput kBadInputs[] = {
    {"AlphaNotANumber", "abc", "3", "30", "'abc' は浮動小数点数ではありません."},
    {"AlphaEmpty", "", "3", "30", "'' は浮動小数点数ではありません."},
    {"GroupsNotAnInteger", "0.05", "3.5", "30", "'3.5' は整数ではありません."},
    {"DfNotAnInteger", "0.05", "3", "", "'' は整数ではありません."},
    {"AlphaAsPercent", "5", "3", "30", "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください."},
    {"OneGroup", "0.05", "1", "30", "群の数は 2 以上 1000 以下で指定してください."},
};

// The row's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CalculatorBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the CalculatorBadInput rows, these values get as far as opening the progress window, and
// the error must still release it.
TEST_F(Calculator, DegreesOfFreedomBelowOneLeaveNoProgressWindow) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0 による浮動小数点数除算."},
      {"-1", "不正な浮動小数点数演算命令."},
  };
  for (const auto& [df, box] : cases) {
    // Both cases run on the same form and recorder, so the first case's box has to go before the
    // second is counted.
    modal.boxes.clear();
    ProgressWindowWatch watch;
    Calculate("0.05", "3", df);
    ASSERT_EQ(modal.boxes.size(), 1u) << df;
    EXPECT_EQ(modal.boxes[0].text, QString::fromUtf8(box));
    EXPECT_EQ(watch.shown, 1) << df;
    EXPECT_FALSE(AnyProgressWindowLeft()) << df;
    EXPECT_EQ(form.Progress().Window(), nullptr);
    EXPECT_EQ(form.MsgLabel->text(), "Calculating");
  }
}

TEST_F(Calculator, ExitClosesTheWindow) {
  ASSERT_TRUE(form.isVisible());
  form.ExitButton->click();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
