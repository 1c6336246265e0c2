#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <new>

#include "Cp932.h"
#include "EnglishTranslation.h"
#include "FakeModal.h"
#include "ResultsWindow.h"
#include "ScratchFolder.h"
#include "TForm1.h"
#include "WorkedExamples.h"

// The workbench as a user whose locale names another language sees it: every
// text of its windows in English, while the files it writes keep the bytes
// they have in Japanese.
namespace {

using UPairlo::ResultsWindow;
using UPairlo::TForm1;

bool Computed(ResultsWindow* window) {
  QSignalSpy shown(window, &ResultsWindow::Shown);
  while (window->Busy() || shown.count() == 0) {
    if (!shown.wait(20000)) return !window->Busy();
  }
  return true;
}

class EnglishWorkbench : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(english.loaded) << "no English translation in " PT_TEST_TRANSLATIONS;
    form = std::make_unique<TForm1>(modal);
    form->show();
  }

  EnglishTranslation english;
  FakeModal modal;
  std::unique_ptr<TForm1> form;
  ScratchFolder folder;
};

TEST_F(EnglishWorkbench, EveryTextOfTheMainWindowIsEnglish) {
  EXPECT_EQ(form->CalButton->text(), "Calculate");
  EXPECT_EQ(form->ExitButton->text(), "Quit");
  EXPECT_EQ(form->Calc2Button->text(), "Calculate");
  EXPECT_EQ(form->Exit2Button->text(), "Quit");
  EXPECT_EQ(form->LoadButton->text(), "Load");
  EXPECT_EQ(form->Save2Button->text(), "Save (CSV)");
  EXPECT_EQ(form->StringGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Group 1");
  EXPECT_EQ(form->StringGrid1->model()->headerData(2, Qt::Vertical).toString(), "Mean");
  EXPECT_EQ(form->StringGrid1->model()->headerData(4, Qt::Vertical).toString(), "SD");
  EXPECT_EQ(form->StringGrid2->model()->headerData(2, Qt::Vertical).toString(), "No. 1");
  EXPECT_EQ(JapaneseTextsIn(form.get()), QStringList());
  // The titles stay in the grid as the data files carry them.
  EXPECT_EQ(form->Grid1().Cell(1, 0), Runtime::Utf8ToCp932("条件 1"));
  EXPECT_EQ(form->Grid1().Cell(0, 2), Runtime::Utf8ToCp932("平均値"));
  EXPECT_EQ(form->Grid1().Cell(0, 4), Runtime::Utf8ToCp932("標準偏差"));
}

// English captions are longer than the Japanese ones; each must still fit
// its designed button, inside the button's frame.
TEST_F(EnglishWorkbench, CaptionsFitTheirButtons) {
  constexpr int kFrame = 2;
  for (auto* button : form->findChildren<QPushButton*>()) {
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * kFrame, button->width())
        << button->text().toStdString();
  }
}

TEST_F(EnglishWorkbench, TheCoresMessagesAndDialogsAreEnglish) {
  form->MSWGEdit->setText(QStringLiteral("x"));
  form->CalButton->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].kind, 'E');
  EXPECT_EQ(modal.boxes[0].text, "'x' is not a valid floating point value.");

  const std::string data = folder.File("raw.csv");
  WriteBytes(data, kRawExampleCsv);
  form->OpenFile(QString::fromStdString(data));
  form->Calc2Button->click();  // the report's dialog, cancelled
  ASSERT_EQ(modal.dialogs.size(), 1u);
  EXPECT_EQ(modal.dialogs[0].title, "File for the calculation results");
  form->Load2Button->click();
  ASSERT_EQ(modal.dialogs.size(), 2u);
  EXPECT_EQ(modal.dialogs[1].title, "File name");
}

TEST_F(EnglishWorkbench, TheResultsWindowIsEnglish) {
  const std::string data = folder.File("raw.csv");
  WriteBytes(data, kRawExampleCsv);
  form->OpenFile(QString::fromStdString(data));
  ResultsWindow* window = form->ShowResults(1);
  ASSERT_TRUE(Computed(window));
  EXPECT_EQ(window->windowTitle(), "Results — Raw Data");
  EXPECT_EQ(window->SaveReportButton->text(), "Save report…");
  EXPECT_EQ(JapaneseTextsIn(window), QStringList());
}

// A value no double carries is named in English, in the error box and on
// the results window's status line.
TEST_F(EnglishWorkbench, AValueNoDoubleCarriesIsNamedInEnglish) {
  const std::string data = folder.File("raw.csv");
  WriteBytes(data, kRawExampleCsv);
  form->OpenFile(QString::fromStdString(data));
  form->StringGrid2->model()->setData(form->StringGrid2->model()->index(3, 2), "1e400");
  form->Calc2Button->click();
  ASSERT_EQ(modal.boxes.size(), 1u);
  EXPECT_EQ(modal.boxes[0].text, "Observation 2 of group 2 (B), '1e400', is not a finite number within ±1.797E308.");
  ResultsWindow* window = form->ShowResults(1);
  ASSERT_TRUE(Computed(window));
  EXPECT_EQ(window->Status->text(), "Observation 2 of group 2 (B), '1e400', is not a finite number within ±1.797E308");
}

// So is a failure of the analysis that is none of the system's errors.
TEST_F(EnglishWorkbench, AnAnalysisThatThrowsIsToldInEnglish) {
  ResultsWindow failing(
      "Raw Data",
      [] {
        return ResultsWindow::TabAnalysis{
            [](const Statistics::AnalysisRequest&) -> Statistics::Analysis { throw std::bad_alloc(); },
            [](Runtime::LineWriter&) {}};
      },
      modal, nullptr);
  ASSERT_TRUE(Computed(&failing));
  EXPECT_EQ(failing.Status->text(), "An error occurred during the analysis: std::bad_alloc");
}

// What one language writes the other reads: the data files and the report
// are the same bytes whichever language the window speaks. The raw grid is
// typed into, so that its file carries the titles the window wrote.
std::vector<std::string> FilesWritten(TForm1& form, FakeModal& modal, const ScratchFolder& folder,
                                      const std::string& tag) {
  form.Add2RowButton->click();
  QAbstractItemModel* raw = form.StringGrid2->model();
  const char* const cells[][3] = {{"A", "10.1", "11.3"}, {"B", "12.0", "13.9"}};
  for (int group = 0; group < 2; ++group) {
    for (int row = 0; row < 3; ++row) raw->setData(raw->index(row + 1, group + 1), cells[group][row]);
  }
  const std::string summary = folder.File("summary.txt");
  WriteBytes(summary, kSummaryExampleFile);
  form.OpenFile(QString::fromStdString(summary));
  const std::vector<std::string> written = {folder.File(tag + "-raw.csv"), folder.File(tag + "-summary.txt"),
                                            folder.File(tag + "-report.txt")};
  for (const std::string& path : written) modal.answers.push_back(QString::fromStdString(path));
  form.Save2Button->click();
  form.SaveButton->click();
  form.Calc2Button->click();
  EXPECT_TRUE(modal.boxes.size() == 1 && modal.boxes[0].kind == 'M') << "the analysis did not end";
  std::vector<std::string> bytes;
  for (const std::string& path : written) bytes.push_back(ReadBytes(path));
  return bytes;
}

TEST(LanguageOfTheWindows, FilesWrittenInEnglishAreTheJapaneseOnesByteForByte) {
  ScratchFolder folder;
  FakeModal japaneseModal;
  TForm1 japanese(japaneseModal);
  const std::vector<std::string> inJapanese = FilesWritten(japanese, japaneseModal, folder, "ja");

  EnglishTranslation english;
  ASSERT_TRUE(english.loaded);
  FakeModal englishModal;
  TForm1 inEnglishForm(englishModal);
  ASSERT_EQ(inEnglishForm.CalButton->text(), "Calculate");
  const std::vector<std::string> inEnglish = FilesWritten(inEnglishForm, englishModal, folder, "en");

  ASSERT_EQ(inJapanese.size(), inEnglish.size());
  for (std::size_t i = 0; i < inJapanese.size(); ++i) {
    EXPECT_FALSE(inJapanese[i].empty()) << "file " << i;
    EXPECT_EQ(inEnglish[i], inJapanese[i]) << "file " << i;
  }
  // The raw file carries the grid's Japanese title in its first line.
  EXPECT_EQ(inEnglish[0].rfind(Runtime::Utf8ToCp932("ラベル"), 0), 0u);
}

}  // namespace
