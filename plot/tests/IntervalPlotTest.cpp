#include "IntervalPlot.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace {

// The worked example: A, B, C with means 10.2, 12.5, 15.1 and sizes 5, 5, 4;
// only A and C differ at 5 %.
Statistics::AnalysisResult WorkedExample() {
  Statistics::GroupTable groups;
  groups.Add("A", 10.2L, 5);
  groups.Add("B", 12.5L, 5);
  groups.Add("C", 15.1L, 4);
  return Statistics::TukeyKramer(groups, 0.05L, {2.5L, 11, 3.81959L});
}

// Red is the mark of a significant pair; the rest are drawn in grey and black.
bool HasSignificantInk(const QImage& image, int y) {
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, y);
    if (c.red() > 150 && c.green() < 90 && c.blue() < 90) return true;
  }
  return false;
}

constexpr int kRowHeight = 20;
constexpr int kTop = 100;  // the rows start below the title, subtitle and legend

TEST(IntervalPlot, SvgNamesEveryPairTheLevelAndAJapaneseLabel) {
  ScratchFolder folder;
  Statistics::AnalysisResult result = WorkedExample();
  const std::string path = folder.File("pairs.svg");
  const Plot::PlotSummary summary = Plot::WriteIntervalPlot(path, result, {"A", "B", "対照群"});
  EXPECT_EQ(summary.shownPairs, 3u);
  EXPECT_EQ(summary.allPairs, 3u);
  const std::string svg = ReadBytes(path);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 820 218\""), std::string::npos) << svg.substr(0, 600);
  for (const char* text : {">A − B<", "95 % simultaneous confidence intervals"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  // Qt writes each script's run as a text element of its own: the Japanese
  // label follows "A − " and "B − ", in the Japanese face.
  std::size_t japanese = 0;
  for (std::size_t at = svg.find(">対照群<"); at != std::string::npos; at = svg.find(">対照群<", at + 1)) {
    const std::size_t element = svg.rfind("<text", at);
    EXPECT_NE(svg.substr(element, at - element).find("font-family=\"IPAPGothic\""), std::string::npos);
    ++japanese;
  }
  EXPECT_EQ(japanese, 2u);
  EXPECT_EQ(svg.find("Showing the"), std::string::npos);
  EXPECT_NE(svg.find("<title>Tukey–Kramer simultaneous confidence intervals</title>"), std::string::npos);

  // The title element names the method, as the visible title does.
  result.method = Statistics::Method::GamesHowell;
  Plot::WriteIntervalPlot(path, result, {"A", "B", "C"});
  const std::string gamesHowell = ReadBytes(path);
  EXPECT_NE(gamesHowell.find("<title>Games–Howell simultaneous confidence intervals</title>"), std::string::npos);
  EXPECT_NE(gamesHowell.find(">Games–Howell: 95 % simultaneous confidence intervals<"), std::string::npos);
}

TEST(IntervalPlot, PngMarksOnlyTheSignificantPair) {
  ScratchFolder folder;
  const std::string path = folder.File("pairs.png");
  Plot::WriteIntervalPlot(path, WorkedExample(), {"A", "B", "C"});
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
  EXPECT_EQ(image.width(), 820);
  EXPECT_EQ(image.height(), kTop + 3 * kRowHeight + 58);
  const auto rowCentre = [](int row) { return kTop + row * kRowHeight + kRowHeight / 2; };
  EXPECT_FALSE(HasSignificantInk(image, rowCentre(0)));  // A - B
  EXPECT_TRUE(HasSignificantInk(image, rowCentre(1)));   // A - C
  EXPECT_FALSE(HasSignificantInk(image, rowCentre(2)));  // B - C
}

// 1000 groups make 499 500 pairs: the image keeps to the pairs that reach
// farthest and says so, and stays a size any viewer opens.
TEST(IntervalPlot, ManyGroupsDrawTheFarthestReachingPairsAndSaySo) {
  Statistics::GroupTable groups;
  std::vector<std::string> labels;
  for (int g = 1; g <= 1000; ++g) {
    groups.Add("G" + std::to_string(g), g, 3);
    labels.push_back("G" + std::to_string(g));
  }
  const Statistics::AnalysisResult result = Statistics::TukeyKramer(groups, 0.05L, {1.0L, 2000, 6.0L});
  ScratchFolder folder;
  const Plot::PlotSummary summary = Plot::WriteIntervalPlot(folder.File("many.svg"), result, labels);
  EXPECT_EQ(summary.shownPairs, Plot::kMostPairs);
  EXPECT_EQ(summary.allPairs, 499500u);
  const std::string svg = ReadBytes(folder.File("many.svg"));
  EXPECT_NE(svg.find("Showing the 200 of 499 500 pairs"), std::string::npos);
  // Equal sizes: the reach is the distance of the means. Distances 981 to
  // 999 make 190 pairs; ten of the twenty at 980 follow in the report's order.
  EXPECT_NE(svg.find(">G1 − G1000<"), std::string::npos);
  EXPECT_NE(svg.find(">G10 − G990<"), std::string::npos);
  EXPECT_EQ(svg.find(">G11 − G991<"), std::string::npos);
  EXPECT_EQ(svg.find(">G1 − G2<"), std::string::npos);
  EXPECT_LT(svg.size(), 2'000'000u);

  Plot::WriteIntervalPlot(folder.File("many.png"), result, labels);
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(folder.File("many.png")), "PNG"));
  EXPECT_EQ(image.height(), kTop + 200 * kRowHeight + 58);
}

}  // namespace
