/*
 * Builds labels, fields and buttons at fixed pixel places and chains their tab order. The parent
 * given to each control owns it, as Qt does with child widgets.
 */
#include "Controls.h"

#include <vector>

namespace Runtime {

QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& caption, int designedWidth) {
  auto* label = new QLabel(caption, parent);
  label->move(left, top);
  const int excess = label->fontMetrics().horizontalAdvance(caption) - designedWidth;
  if (designedWidth > 0 && excess > 0) {
    QFont font = label->font();
    // The excess is shared among the characters: 10 characters that are 110 pixels wide, designed
    // for 100, each lose 1 pixel. An empty caption has no excess, so the division is never by
    // zero.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -static_cast<qreal>(excess) / caption.size());
    label->setFont(font);
  }
  label->adjustSize();
  return label;
}

QLineEdit* PlaceEdit(QWidget* parent, int left, int top, int width, int height) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(left, top, width, height);
  return edit;
}

QPushButton* PlaceButton(QWidget* parent, int left, int top, int width, int height, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(false);
  return button;
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  const std::vector<QWidget*> controls(order);
  for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

}  // namespace Runtime
