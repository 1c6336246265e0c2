#include <QApplication>

#include "Application.h"
#include "TForm1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Runtime::InitializeApplication();

  Runtime::QtModal modal;
  UPairlo::TForm1 form(modal);
  modal.SetParent(&form);
  form.show();
  return application.exec();
}
