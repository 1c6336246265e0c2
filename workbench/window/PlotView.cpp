/*
 * Paints either an SVG picture or a message, never both: SetSvg and SetMessage each remove what
 * the other left and then ask for a repaint.
 */
#include "PlotView.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace UPairlo {
namespace {

// The message's margin from the plot area's edges, in pixels.
constexpr int kMessageMargin = 24;

}  // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent), renderer_(std::make_unique<QSvgRenderer>()) {
  renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
  setMinimumSize(320, 160);
}

// Defined here, where QSvgRenderer is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
PlotView::~PlotView() = default;

void PlotView::SetSvg(const std::string& svg) {
  message_.clear();
  renderer_->load(QByteArray::fromStdString(svg));
  update();
}

void PlotView::SetMessage(const QString& message) {
  // Loading nothing makes the renderer invalid, which is how Empty knows that no picture is left.
  renderer_->load(QByteArray());
  message_ = message;
  update();
}

bool PlotView::Empty() const { return !renderer_->isValid(); }

QString PlotView::Message() const { return message_; }

void PlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!message_.isEmpty()) {
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(kMessageMargin, kMessageMargin, -kMessageMargin, -kMessageMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }
  if (!renderer_->isValid()) return;
  // The whole picture at the largest size that keeps its proportions.
  const QSizeF picture = renderer_->viewBoxF().size();
  // The tighter side decides: a picture of 800 by 600 in a widget of 600 by 300 gets min(0.75,
  // 0.5) = 0.5. It is drawn 400 by 300, starting 100 pixels from the left; spare height stays
  // below it.
  const double scale = std::min(width() / picture.width(), height() / picture.height());
  const QSizeF size = picture * scale;
  renderer_->render(&painter, QRectF(QPointF((width() - size.width()) / 2, 0), size));
}

}  // namespace UPairlo
