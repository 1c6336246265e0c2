#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "Modal.h"
#include "SearchProgress.h"

// The progress window of a critical-value search: a small window with one
// text view that shows the newest lines of the search's log.
namespace USeekQNEq {

class TFormQ : public QWidget {
  Q_OBJECT

 public:
  TFormQ();

  QPlainTextEdit* Memo2;
};

// The progress window behind the search: created and shown when a search
// starts, released when it ends, on every way out.
class FormQProgress : public SearchProgress {
 public:
  FormQProgress(Runtime::Modal& modal, QString programName);
  ~FormQProgress() override;

  void Open() override;
  void Close() override;
  void LogLine(const std::string& text) override;
  void ReportUnsuitableBracket(const Runtime::Message& message) override;

  // The window of the search under way, or null between searches.
  TFormQ* Window() const { return window_.get(); }

 private:
  Runtime::Modal& modal_;
  QString programName_;
  std::unique_ptr<TFormQ> window_;
};

}  // namespace USeekQNEq
