#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "FormQ.h"
#include "Modal.h"

// The critical-value calculator's window: a level as a fraction, a number of
// groups and degrees of freedom in, q out.
namespace UQcrital {

inline const QString ProgramName = QStringLiteral("PQcrital");

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(Runtime::Modal& modal);

  QLabel* MsgLabel;
  QLabel* Label1;
  QLineEdit* AlphaEdit;
  QLabel* Label2;
  QLineEdit* AEdit;
  QLabel* Label3;
  QLineEdit* DFEdit;
  QPushButton* CalcButton;
  QPushButton* ExitButton;

  // The progress window of the search under way.
  USeekQNEq::FormQProgress& Progress() { return progress_; }

 private:
  void FormCreate();
  void CalcButtonClick();
  void ExitButtonClick();
  void SetCaption(QLabel* label, const QString& caption);

  Runtime::Modal& modal_;
  USeekQNEq::FormQProgress progress_;
};

}  // namespace UQcrital
