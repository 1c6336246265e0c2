#include <QApplication>

#include "Application.h"
#include "TForm1.h"
#include "Translation.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Runtime::InitializeApplication();
  Runtime::InstallLanguage();

  Runtime::QtModal modal;
  UPairlo::TForm1 form(modal);
  modal.SetParent(&form);
  form.show();
  // A file given to the program, as a file manager or the menu entry gives it.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.OpenFile(arguments.at(1));
  return application.exec();
}
