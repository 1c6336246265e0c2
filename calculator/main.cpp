#include <QApplication>

#include "Application.h"
#include "NumberFormat.h"
#include "TForm1.h"
#include "Translation.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Runtime::InitializeApplication();
  Runtime::InstallLanguage();
  // The calculator writes exponents with as few digits as they need.
  Runtime::ProgramNumberFormat().exponentStyle = Runtime::ExponentStyle::Minimal;

  Runtime::QtModal modal;
  UQcrital::TForm1 form(modal);
  modal.SetParent(&form);
  form.show();
  return application.exec();
}
