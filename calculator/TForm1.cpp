/*
 * Builds the critical-value calculator's window and runs one search for each click on Calc. The
 * constructor places the widgets at fixed positions, connects the buttons and lets FormCreate fill
 * in the starting values. A click then turns the three texts into numbers, hands them to SeekQ
 * together with the progress window, and shows q in the message label.
 */
#include "TForm1.h"

#include "Application.h"
#include "Controls.h"
#include "NumberFormat.h"
#include "SeekQ.h"
#include "Text.h"
#include "Translation.h"

namespace UQcrital {
namespace {

// The designed window: its place on the screen and its client area.
constexpr int kLeft = 192;
constexpr int kTop = 107;
constexpr int kClientWidth = 567;
constexpr int kClientHeight = 327;

}  // namespace

// The form keeps only a reference to modal, so the caller's object must outlive the window.
TForm1::TForm1(Runtime::Modal& modal) : modal_(modal), progress_(modal, ProgramName) {
  setWindowTitle(tr("Form1"));
  setFont(Runtime::JapaneseGothic(16));
  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);

  using namespace Runtime;
  MsgLabel = PlaceLabel(this, 120, 16, QStringLiteral("MsgLabel"));
  Label1 = PlaceLabel(this, 184, 64, tr("Alpha ="));
  AlphaEdit = PlaceEdit(this, 248, 64, 121, 24);
  Label2 = PlaceLabel(this, 216, 128, tr("a ="));
  AEdit = PlaceEdit(this, 248, 128, 121, 24);
  Label3 = PlaceLabel(this, 216, 192, tr("df ="));
  DFEdit = PlaceEdit(this, 248, 192, 113, 24);
  CalcButton = PlaceButton(this, 144, 248, 75, 25, tr("Calc"));
  ExitButton = PlaceButton(this, 360, 248, 75, 25, tr("Exit"));
  AlphaEdit->setText(QStringLiteral("AlphaEdit"));
  AEdit->setText(QStringLiteral("AEdit"));
  DFEdit->setText(QStringLiteral("DFEdit"));
  // Below the exit button, clear of the message that grows to its right.
  QWidget* language = MakeLanguageButton(this, modal_, ProgramName);
  // Placed from its own width and height, so it stays 8 pixels from the right and bottom edges
  // whatever its size.
  language->move(kClientWidth - language->width() - 8, kClientHeight - language->height() - 8);
  SetTabOrder({CalcButton, ExitButton, AlphaEdit, AEdit, DFEdit});
  CalcButton->setFocus();

  connect(CalcButton, &QPushButton::clicked, this,
          [this] { Runtime::RunHandler(modal_, ProgramName, [this] { CalcButtonClick(); }); });
  connect(ExitButton, &QPushButton::clicked, this,
          [this] { Runtime::RunHandler(modal_, ProgramName, [this] { ExitButtonClick(); }); });

  // Comes last because it writes to the widgets created above, replacing their placeholder texts.
  FormCreate();
}

void TForm1::SetCaption(QLabel* label, const QString& caption) {
  label->setText(caption);
  // No layout manages the label, so it must be resized itself or a longer text would be cut off.
  label->adjustSize();
}

void TForm1::FormCreate() {
  // "Set the values and click the Calc button."
  SetCaption(MsgLabel, tr("値を設定してCalcボタンをクリックして下さい"));
  AlphaEdit->setText(QStringLiteral("0.05"));
  AEdit->setText(QStringLiteral("3"));
  DFEdit->setText(QStringLiteral("30"));
}

void TForm1::CalcButtonClick() {
  SetCaption(MsgLabel, tr("Calculating"));
  // Paints at once; a queued update would wait until this handler returns to the event loop.
  repaint();
  const Extended alpha = Runtime::StrToFloat(Runtime::ToCp932(AlphaEdit->text()));
  const std::int32_t groups = Runtime::StrToInt(Runtime::ToCp932(AEdit->text()));
  const std::int32_t df = Runtime::StrToInt(Runtime::ToCp932(DFEdit->text()));
  const Extended q = USeekQNEq::SeekQ(groups, df, alpha, progress_);
  SetCaption(MsgLabel, QStringLiteral("q = ") + QString::fromStdString(Runtime::FormatGeneral(q, 6, 1)));
  ExitButton->setFocus();
}

void TForm1::ExitButtonClick() { close(); }

}  // namespace UQcrital
