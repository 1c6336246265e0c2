/*
 * Tests the progress window of the critical-value search: its layout, its log and its release. A
 * real SeekQ run drives one test, with a subclass of FormQProgress that copies the window's state
 * at the last moment it exists. The others call the progress object directly, and the box texts
 * are checked through FakeModal or the plain ErrorBoxText function.
 */
#include "FormQ.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "Application.h"
#include "FakeModal.h"
#include "KnownSearches.h"
#include "SeekQ.h"

namespace {

using namespace USeekQNEq;

// Looks at the window just before the search releases it.
class InspectedProgress : public FormQProgress {
 public:
  using FormQProgress::FormQProgress;
  // The state is copied before the base class closes, since Window() is null afterwards. The null
  // test covers a Close with no window open.
  void Close() override {
    if (Window() != nullptr) {
      titleAtEnd = Window()->windowTitle();
      linesAtEnd = Window()->Memo2->toPlainText();
      visibleAtEnd = Window()->isVisible();
      centre = Window()->frameGeometry().center();
    }
    FormQProgress::Close();
  }
  QString titleAtEnd;
  QString linesAtEnd;
  bool visibleAtEnd = false;
  QPoint centre;
};

TEST(FormQ, DesignedLayout) {
  TFormQ form;
  EXPECT_EQ(form.windowTitle(), "Calc q");
  EXPECT_EQ(form.Memo2->geometry(), QRect(24, 16, 225, 137));
  EXPECT_EQ(form.font().pixelSize(), 12);
  EXPECT_TRUE(form.Memo2->toPlainText().isEmpty());
}

TEST(FormQ, HoldsTheSearchLogAndIsReleasedWhenTheSearchEnds) {
  FakeModal modal;
  InspectedProgress progress(modal, "PQcrital");
  SeekQ(3, 30, 0.05L, progress);
  EXPECT_EQ(progress.titleAtEnd, "I am calculating");
  EXPECT_TRUE(progress.visibleAtEnd);
  EXPECT_EQ(progress.linesAtEnd.toStdString(), JoinedLog(kLogK3Df30Alpha05, "\n"));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centred, to within the rounding of the window's frame.
  EXPECT_LE((progress.centre - screen.center()).manhattanLength(), 8);
  EXPECT_EQ(progress.Window(), nullptr);
}

TEST(FormQ, MemoKeepsTheNewestTwentyOneLines) {
  FakeModal modal;
  FormQProgress progress(modal, "PQcrital");
  progress.Open();
  for (int i = 1; i <= 25; ++i) progress.LogLine(std::to_string(i));
  // Of the 25 lines logged, 1 to 4 have been dropped from the top, and 5 to 25 make the 21 that
  // stay.
  QStringList expected;
  for (int i = 5; i <= 25; ++i) expected << QString::number(i);
  EXPECT_EQ(progress.Window()->Memo2->toPlainText(), expected.join('\n'));
  progress.Close();
  EXPECT_EQ(progress.Window(), nullptr);
}

TEST(FormQ, UnsuitableBracketIsShownInAMessageBox) {
  FakeModal modal;
  FormQProgress progress(modal, "PQcrital");
  // Called without Open, so the message must not depend on a progress window being there.
  progress.ReportUnsuitableBracket(Runtime::MessageCode::UnsuitableBracket);
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'M');
  EXPECT_EQ(modal.boxes[0].text, "上限と下限の組み合わせが不適切です。");
}

// The last character alone decides: "c" sorts after "." and gets a stop, "!" sorts before it and
// gets none. The Japanese full stop also sorts after it, so that text ends with both, and an empty
// text stays empty.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersThatSortAfterIt) {
  EXPECT_EQ(Runtime::ErrorBoxText("abc"), "abc.");
  EXPECT_EQ(Runtime::ErrorBoxText("上限と下限の組み合わせが不適切です。"), "上限と下限の組み合わせが不適切です。.");
  EXPECT_EQ(Runtime::ErrorBoxText("done."), "done.");
  EXPECT_EQ(Runtime::ErrorBoxText("wait!"), "wait!");
  EXPECT_EQ(Runtime::ErrorBoxText(""), "");
}

}  // namespace
