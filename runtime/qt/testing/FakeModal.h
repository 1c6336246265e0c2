#pragma once

#include <QString>
#include <vector>

#include "Modal.h"

// Records the boxes that would have been shown, and returns at once.
class FakeModal : public Runtime::Modal {
 public:
  struct Box {
    char kind;  // 'E' error box, 'M' message box
    QString title;
    QString text;
  };
  void ShowErrorBox(const QString& title, const QString& text) override { boxes.push_back({'E', title, text}); }
  void ShowMessageBox(const QString& title, const QString& text) override { boxes.push_back({'M', title, text}); }
  std::optional<QString> RunFileDialog(FileDialog kind, const QString& title, const QString& filter,
                                       const QString& name) override {
    dialogs.push_back({kind, title, filter, name});
    if (answers.empty()) return std::nullopt;
    std::optional<QString> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }

  struct Dialog {
    FileDialog kind;
    QString title;
    QString filter;
    QString name;
  };
  std::vector<Box> boxes;
  std::vector<Dialog> dialogs;
  // The answers of the next file dialogs, in order; a cancel when none is left.
  std::vector<std::optional<QString>> answers;
};
