#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

class QSvgRenderer;

namespace UPairlo {

// The interval plot, drawn by the plot's own code and scaled to the widget
// with its proportions kept, so that its labels never overlap; or, where
// the picture could not be read at the widget's size, a message in its
// place.
class PlotView : public QWidget {
 public:
  explicit PlotView(QWidget* parent);
  ~PlotView() override;
  void SetSvg(const std::string& svg);
  void SetMessage(const QString& message);
  // Whether a picture is drawn; the message, if one stands in its place.
  bool Empty() const;
  QString Message() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<QSvgRenderer> renderer_;
  QString message_;
};

}  // namespace UPairlo
