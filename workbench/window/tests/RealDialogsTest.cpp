#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "Application.h"
#include "Cp932.h"
#include "ScratchFolder.h"
#include "TForm1.h"

// The real file dialog and message box, driven once, so that the wiring
// behind the modal interface is proven as users meet it.
namespace {

// Runs `answer` on the next modal widget of type T as soon as it is shown.
template <class T>
void WhenModalShows(std::function<void(T*)> answer) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start(10);
}

TEST(RealDialogs, SaveThroughTheFileDialogAndTheErrorThroughTheMessageBox) {
  ScratchFolder folder;
  const QString path = QString::fromStdString(folder.File("summary.txt"));
  Runtime::QtModal modal;
  UPairlo::TForm1 form(modal);
  modal.SetParent(&form);
  form.show();

  QString dialogTitle;
  WhenModalShows<QFileDialog>([&](QFileDialog* dialog) {
    dialogTitle = dialog->windowTitle();
    // A dialog whose name field has the focus keeps its text on selectFile,
    // as it would not overwrite the user's typing; the focus reaches it when
    // the window is activated, which may come before this answer or after.
    if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  });
  form.SaveButton->click();
  EXPECT_EQ(dialogTitle, "ファイル名");
  EXPECT_EQ(ReadBytes(path.toStdString()), "?????\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n");

  form.MSWGEdit->setText("2");
  QString boxTitle;
  QString boxText;
  WhenModalShows<QMessageBox>([&](QMessageBox* box) {
    boxTitle = box->windowTitle();
    boxText = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  form.CalButton->click();
  EXPECT_EQ(boxTitle, "PPairlo");
  EXPECT_EQ(boxText, "Possible Error ===>  Cells[1,2] =    Cells[1,3] = ");
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
