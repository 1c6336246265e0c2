#pragma once

#include <QString>
#include <optional>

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

  // A file dialog with a title, an optional filter ("CSV files (*.csv)|*.CSV",
  // or several pairs of a description and its patterns, separated by ";")
  // and the name it offers; the chosen path, or nothing when cancelled. The
  // open dialog accepts names of files that do not exist, and the save dialog
  // replaces a file without asking.
  enum class FileDialog { Open, Save };
  virtual std::optional<QString> RunFileDialog(FileDialog kind, const QString& title, const QString& filter,
                                               const QString& name) = 0;
};

// The real boxes, on top of `parent`.
class QtModal : public Modal {
 public:
  explicit QtModal(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowErrorBox(const QString& title, const QString& text) override;
  void ShowMessageBox(const QString& title, const QString& text) override;
  std::optional<QString> RunFileDialog(FileDialog kind, const QString& title, const QString& filter,
                                       const QString& name) override;

 private:
  QWidget* parent_;
};

}  // namespace Runtime
