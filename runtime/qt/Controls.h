#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <initializer_list>

// Controls placed as the windows were designed: positions and sizes in
// pixels, relative to the parent.
namespace Runtime {

// A label that sizes itself to its caption. With a designed width, a caption
// wider than it in this face is set a little tighter, so that a field that
// follows does not cover its end.
QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& caption, int designedWidth = 0);
QLineEdit* PlaceEdit(QWidget* parent, int left, int top, int width, int height);
// Neither a default nor a cancel button.
QPushButton* PlaceButton(QWidget* parent, int left, int top, int width, int height, const QString& caption);
// The Tab key visits the controls in this order.
void SetTabOrder(std::initializer_list<QWidget*> order);

}  // namespace Runtime
