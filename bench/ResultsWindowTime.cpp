// The results window on a large raw-data file, as a user meets it: the time
// from Ctrl+R on the tab Raw Data to the window showing its result, then of
// Ctrl+A and Ctrl+C in the pairs table, and the largest memory the program
// held. Runs on Qt's offscreen platform unless a display is chosen.
//   results_window_time FILE.csv
// Prints: seconds to show, seconds to copy, lines copied, peak MiB.
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "Application.h"
#include "ResultsWindow.h"
#include "TForm1.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: results_window_time FILE.csv\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Runtime::InitializeApplication();
  Runtime::QtModal modal;
  UPairlo::TForm1 form(modal);
  modal.SetParent(&form);
  form.show();
  form.OpenFile(QString::fromLocal8Bit(argv[1]));
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return 1;

  QElapsedTimer clock;
  clock.start();
  QTest::keyClick(form.StringGrid2, Qt::Key_R, Qt::ControlModifier);
  auto* window = form.findChild<UPairlo::ResultsWindow*>();
  if (window == nullptr) return 1;
  QSignalSpy shown(window, &UPairlo::ResultsWindow::Shown);
  while (shown.count() == 0 || window->Busy()) shown.wait(600000);
  const double toShow = clock.elapsed() / 1000.0;

  clock.restart();
  QTest::keyClick(window->Pairs, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window->Pairs, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QGuiApplication::clipboard()->text();
  const double toCopy = clock.elapsed() / 1000.0;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.2f %.2f %lld %.0f\n", toShow, toCopy, static_cast<long long>(copied.count(QLatin1Char('\n'))),
              usage.ru_maxrss / 1024.0);
}
