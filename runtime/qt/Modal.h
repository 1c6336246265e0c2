#pragma once

#include <QString>

class QWidget;

// Everything modal that the programs show goes through this interface, so
// that tests can replace it with a scripted fake and never block.
namespace Runtime {

class Modal {
 public:
  virtual ~Modal() = default;
  // The application's error box: a stop icon and one OK button.
  virtual void ShowErrorBox(const QString& title, const QString& text) = 0;
  // The programs' own messages: one OK button.
  virtual void ShowMessageBox(const QString& title, const QString& text) = 0;
};

// The real boxes, on top of `parent`.
class QtModal : public Modal {
 public:
  explicit QtModal(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowErrorBox(const QString& title, const QString& text) override;
  void ShowMessageBox(const QString& title, const QString& text) override;

 private:
  QWidget* parent_;
};

}  // namespace Runtime
