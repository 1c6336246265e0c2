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
  void ShowErrorBox(const QString& title, const QString& text) override {
    boxes.push_back({'E', title, text});
  }
  void ShowMessageBox(const QString& title, const QString& text) override {
    boxes.push_back({'M', title, text});
  }
  std::vector<Box> boxes;
};
