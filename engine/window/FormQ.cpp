#include "FormQ.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

#include "Text.h"
#include "Translation.h"

namespace USeekQNEq {
namespace {

// The text view as the search's log sees it: lines that can be counted,
// deleted from the top and appended.
class MemoLines : public LogMemo {
 public:
  explicit MemoLines(QPlainTextEdit& memo) : memo_(memo) {}
  int LineCount() const override { return memo_.document()->isEmpty() ? 0 : memo_.document()->blockCount(); }
  void DeleteLine(int index) override {
    QTextCursor cursor(memo_.document()->findBlockByNumber(index));
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.removeSelectedText();
    if (index == 0) cursor.deleteChar();  // the line break left before the next line
  }
  void AppendLine(const std::string& text) override { memo_.appendPlainText(QString::fromStdString(text)); }

 private:
  QPlainTextEdit& memo_;
};

// The window's client area; the memo sits at (24, 16), 225 x 137.
constexpr int kClientWidth = 275;
constexpr int kClientHeight = 172;

}  // namespace

TFormQ::TFormQ() : Memo2(new QPlainTextEdit(this)) {
  setWindowTitle(tr("Calc q"));
  setFont(Runtime::JapaneseGothic(12));
  resize(kClientWidth, kClientHeight);
  Memo2->setGeometry(24, 16, 225, 137);
}

FormQProgress::FormQProgress(Runtime::Modal& modal, QString programName)
    : modal_(modal), programName_(std::move(programName)) {}

FormQProgress::~FormQProgress() = default;

void FormQProgress::Open() {
  window_ = std::make_unique<TFormQ>();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }
  window_->show();
  // A new window can be painted only once the window system has mapped it;
  // let that happen now, without user input, since the search holds the
  // window thread until it ends.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  window_->repaint();
  window_->setWindowTitle(TFormQ::tr("I am calculating"));
  window_->repaint();
}

void FormQProgress::Close() { window_.reset(); }

void FormQProgress::LogLine(const std::string& text) {
  if (!window_) return;
  MemoLines lines(*window_->Memo2);
  AppendToMemo(lines, text);
  // The search holds the window thread; paint now so that the log is seen to grow.
  window_->Memo2->repaint();
}

void FormQProgress::ReportUnsuitableBracket(const Runtime::Message& message) {
  modal_.ShowMessageBox(programName_, Runtime::TranslatedMessage(message));
  // The quit takes effect when the program next handles its events.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace USeekQNEq
