#include "IntervalPlot.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "Errors.h"
#include "TextFile.h"

namespace Plot {
namespace {

// The page, in pixels of the PNG and user units of the SVG.
constexpr int kWidth = 820;
constexpr double kRowHeight = 20;
constexpr double kTopMargin = 100;    // title, subtitle and legend
constexpr double kBottomMargin = 58;  // tick labels and the axis caption
constexpr double kSideMargin = 16;
constexpr double kMostLabelWidth = 280;  // longer pair labels are elided in the middle
constexpr int kFontPixels = 13;
constexpr int kTitlePixels = 16;
constexpr double kCapHeight = 8;     // the bar at each end of an interval
constexpr double kMarkRadius = 3.2;  // the dot at the difference
constexpr int kAboutTicks = 6;

const QColor kSignificantColour(192, 40, 32);
const QColor kNotSignificantColour(48, 48, 48);
const QColor kGridColour(226, 226, 226);
const QColor kZeroColour(90, 90, 90);

// Qt's painting needs a GUI application. A program without windows gets one
// on the offscreen platform, which needs no display; Qt's routine notices on
// standard error (no runtime folder and the like) mean nothing to the user
// of such a program, so only its critical messages still reach it.
void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 3;
  static char name[] = "tukey";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  // Lives until the program ends, as every Qt program's application does.
  static QGuiApplication* const application = new QGuiApplication(argc, argv);
  (void)application;
}

// Japanese labels need a face that has their glyphs; IPA's Gothic is the one
// the programs ship with, and it has the Latin letters too. Its proportional
// cut reads better than the fixed one.
QFont Face(int pixels, bool bold = false) {
  QFont font;
  font.setFamilies({"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif"});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// How far a pair's difference reaches against its critical difference: the
// pairs that reach farthest are the ones a reader looks for first.
long double Reach(const Statistics::PairComparison& pair) {
  const long double distance = std::fabs(pair.difference);
  if (pair.criticalDifference > 0) return distance / pair.criticalDifference;
  return distance == 0 ? 0 : HUGE_VALL;
}

// Indices of the pairs to draw, in the report's order.
std::vector<std::size_t> ShownPairs(const std::vector<Statistics::PairComparison>& pairs) {
  std::vector<std::size_t> order(pairs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (pairs.size() <= kMostPairs) return order;
  const auto farther = [&](std::size_t a, std::size_t b) {
    const long double ra = Reach(pairs[a]), rb = Reach(pairs[b]);
    return ra != rb ? ra > rb : a < b;
  };
  std::nth_element(order.begin(), order.begin() + kMostPairs, order.end(), farther);
  order.resize(kMostPairs);
  std::sort(order.begin(), order.end());
  return order;
}

// Round steps of 1, 2 or 5 times a power of ten, about kAboutTicks of them.
std::vector<double> Ticks(double low, double high) {
  const double rough = (high - low) / kAboutTicks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10 * power;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  }
  std::vector<double> ticks;
  for (double k = std::ceil(low / step); k * step <= high; ++k) ticks.push_back(k * step);
  return ticks;
}

QString Number(double value, int digits = 6) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value == 0 ? 0.0 : value);  // no "-0"
  return QString::fromUtf8(text);
}

// 499500 as "499 500", as a reader counts.
QString Count(std::size_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, " ");
  return QString::fromStdString(digits);
}

struct Picture {
  const Statistics::AnalysisResult& result;
  QString control;                  // Dunnett's control group's label
  std::vector<QString> pairLabels;  // "A − B" for each pair shown
  std::vector<std::size_t> shown;
  double low, high;  // the axis's range of differences
  int height;
};

// The method whose intervals are drawn, for the title and the SVG's title
// element.
QString MethodName(const Statistics::AnalysisResult& result) {
  // A name of two people is joined by an en dash in print.
  return QString::fromStdString(Statistics::MethodName(result.method)).replace(u'-', u'–');
}

// What the title says the intervals are: against the control, for Dunnett.
QString IntervalsName(const Picture& picture) {
  QString name = QStringLiteral("simultaneous confidence intervals");
  if (!picture.result.control) return name;
  const Statistics::Alternative alternative = picture.result.control->alternative;
  if (alternative != Statistics::Alternative::TwoSided) {
    name =
        QStringLiteral("one-sided (%1) ").arg(QString::fromStdString(Statistics::AlternativeKey(alternative))) + name;
  }
  return name + QStringLiteral(" against ") + picture.control;
}

Picture Compose(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels) {
  Picture picture{result, {}, {}, ShownPairs(result.pairs), 0, 0, 0};
  if (result.control) picture.control = QString::fromStdString(labels[result.control->group - 1]);
  for (std::size_t k : picture.shown) {
    const Statistics::PairComparison& pair = result.pairs[k];
    picture.pairLabels.push_back(QString::fromStdString(labels[pair.i - 1]) + QStringLiteral(" − ") +
                                 QString::fromStdString(labels[pair.j - 1]));
    // A one-sided interval's open end runs to the frame: the axis holds its
    // closed end and the difference.
    for (Extended end : {pair.lower, pair.upper, pair.difference}) {
      if (!std::isfinite(end)) continue;
      picture.low = std::min(picture.low, static_cast<double>(end));
      picture.high = std::max(picture.high, static_cast<double>(end));
    }
  }
  if (picture.low == picture.high) {
    picture.low -= 1;
    picture.high += 1;
  }
  // Room on each side, more where intervals run open, so that their arrows
  // reach beyond every difference.
  const double pad = 0.04 * (picture.high - picture.low);
  bool openBelow = false, openAbove = false;
  for (const Statistics::PairComparison& pair : result.pairs) {
    openBelow = openBelow || std::isinf(pair.lower);
    openAbove = openAbove || std::isinf(pair.upper);
  }
  picture.low -= openBelow ? 4 * pad : pad;
  picture.high += openAbove ? 4 * pad : pad;
  picture.height =
      static_cast<int>(std::ceil(kTopMargin + kRowHeight * static_cast<double>(picture.shown.size()) + kBottomMargin));
  return picture;
}

void Draw(QPainter& painter, const Picture& picture) {
  const Statistics::AnalysisResult& result = picture.result;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRectF(0, 0, kWidth, picture.height), Qt::white);

  const QFont face = Face(kFontPixels);
  const QFontMetricsF metrics(face, painter.device());
  double labelWidth = 0;
  for (const QString& label : picture.pairLabels) {
    labelWidth = std::max(labelWidth, std::min(kMostLabelWidth, metrics.horizontalAdvance(label)));
  }
  const double left = kSideMargin + labelWidth + 12;
  const double right = kWidth - kSideMargin - 12;
  const double top = kTopMargin - 8;
  const double bottom = kTopMargin + kRowHeight * static_cast<double>(picture.shown.size()) + 8;
  const auto x = [&](double difference) {
    return left + (difference - picture.low) / (picture.high - picture.low) * (right - left);
  };

  // Title, what is plotted, and the legend.
  const double level = 100 * (1 - static_cast<double>(result.alpha));
  painter.setPen(Qt::black);
  painter.setFont(Face(kTitlePixels, true));
  painter.drawText(
      QPointF(kSideMargin, 26),
      QStringLiteral("%1: %2 % %3").arg(MethodName(result)).arg(Number(level)).arg(IntervalsName(picture)));
  painter.setFont(face);
  QString subtitle;
  const Statistics::MethodEntry& method = Statistics::EntryOf(result.method);
  const char* critical = method.columns.critical;
  if (method.compares == Statistics::Compares::AgainstControl) {
    subtitle = QStringLiteral("Mean(i) − Mean(%1);  a = %2 groups, df = %3, %4 = %5")
                   .arg(picture.control)
                   .arg(result.groups.Count())
                   .arg(result.pooled->df)
                   .arg(QLatin1String(critical))
                   .arg(Number(static_cast<double>(result.pooled->critical)));
  } else if (critical) {
    subtitle = QStringLiteral("Mean(i) − Mean(j);  a = %1 groups, df = %2, %3 = %4")
                   .arg(result.groups.Count())
                   .arg(result.pooled->df)
                   .arg(QLatin1String(critical))
                   .arg(Number(static_cast<double>(result.pooled->critical)));
  } else {
    // Each pair has its own critical value: the method's note says how.
    subtitle = QStringLiteral("Mean(i) − Mean(j);  a = %1 groups, %2")
                   .arg(result.groups.Count())
                   .arg(QString::fromUtf8(method.columns.note));
  }
  painter.drawText(QPointF(kSideMargin, 46), subtitle);
  if (picture.shown.size() < result.pairs.size()) {
    painter.drawText(
        QPointF(kSideMargin, 64),
        QStringLiteral("Showing the %1 of %2 pairs whose difference is largest against its critical difference")
            .arg(Count(picture.shown.size()))
            .arg(Count(result.pairs.size())));
  }
  // The legend, flush right above the frame.
  const QString legend[2] = {QStringLiteral("significant at %1 %").arg(Number(100 * static_cast<double>(result.alpha))),
                             QStringLiteral("not significant")};
  constexpr double kSwatch = 22, kGap = 6, kSpacing = 22, kLegendY = 76;
  double legendX = right;
  for (const QString& text : legend) legendX -= kSwatch + kGap + metrics.horizontalAdvance(text);
  legendX -= kSpacing;
  for (int entry = 0; entry < 2; ++entry) {
    const bool significant = entry == 0;
    const QColor colour = significant ? kSignificantColour : kNotSignificantColour;
    painter.setPen(QPen(colour, 1.6));
    painter.drawLine(QPointF(legendX, kLegendY), QPointF(legendX + kSwatch, kLegendY));
    painter.setBrush(significant ? QBrush(colour) : QBrush(Qt::white));
    painter.drawEllipse(QPointF(legendX + kSwatch / 2, kLegendY), kMarkRadius, kMarkRadius);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(legendX + kSwatch + kGap, kLegendY + 4.5), legend[entry]);
    legendX += kSwatch + kGap + metrics.horizontalAdvance(legend[entry]) + kSpacing;
  }

  // Grid, axis and the zero line.
  painter.setBrush(Qt::NoBrush);
  for (double tick : Ticks(picture.low, picture.high)) {
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(x(tick), top), QPointF(x(tick), bottom));
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(x(tick), bottom), QPointF(x(tick), bottom + 5));
    const QString text = Number(tick);
    painter.drawText(QRectF(x(tick) - 60, bottom + 7, 120, 18), Qt::AlignHCenter | Qt::AlignTop, text);
  }
  painter.drawText(QRectF(left, bottom + 28, right - left, 20), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Difference in means"));
  QPen zero(kZeroColour, 1, Qt::DashLine);
  painter.setPen(zero);
  painter.drawLine(QPointF(x(0), top), QPointF(x(0), bottom));
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(QRectF(left, top, right - left, bottom - top));

  // One row a pair, from the top in the report's order.
  for (std::size_t row = 0; row < picture.shown.size(); ++row) {
    const Statistics::PairComparison& pair = result.pairs[picture.shown[row]];
    const double y = kTopMargin + kRowHeight * (static_cast<double>(row) + 0.5);
    const QColor colour = pair.significant ? kSignificantColour : kNotSignificantColour;
    painter.setPen(Qt::black);
    const QString label = metrics.elidedText(picture.pairLabels[row], Qt::ElideMiddle, kMostLabelWidth);
    painter.drawText(QRectF(kSideMargin, y - kRowHeight / 2, labelWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     label);
    painter.setPen(QPen(colour, 1.6));
    // A closed end has a bar; an open one runs to the frame with an arrowhead.
    const auto end = [&](Extended value, double frame) {
      const double at = std::isfinite(value) ? x(static_cast<double>(value)) : frame;
      if (std::isfinite(value)) {
        painter.drawLine(QPointF(at, y - kCapHeight / 2), QPointF(at, y + kCapHeight / 2));
      } else {
        const double back = at < left + 1 ? at + kCapHeight : at - kCapHeight;
        painter.drawLine(QPointF(at, y), QPointF(back, y - kCapHeight / 2));
        painter.drawLine(QPointF(at, y), QPointF(back, y + kCapHeight / 2));
      }
      return at;
    };
    const double from = end(pair.lower, left), to = end(pair.upper, right);
    painter.drawLine(QPointF(from, y), QPointF(to, y));
    painter.setBrush(pair.significant ? QBrush(colour) : QBrush(Qt::white));
    painter.drawEllipse(QPointF(x(static_cast<double>(pair.difference)), y), kMarkRadius, kMarkRadius);
    painter.setBrush(Qt::NoBrush);
  }
}

QByteArray Svg(const Picture& picture) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(kWidth, picture.height));
  generator.setViewBox(QRect(0, 0, kWidth, picture.height));
  generator.setResolution(96);
  generator.setTitle(QStringLiteral("%1 %2").arg(MethodName(picture.result)).arg(IntervalsName(picture)));
  QPainter painter(&generator);
  Draw(painter, picture);
  painter.end();
  return buffer.data();
}

QByteArray Png(const Picture& picture) {
  QImage image(kWidth, picture.height, QImage::Format_RGB32);
  if (image.isNull()) throw Runtime::Error("the plot's image is too large to draw");
  QPainter painter(&image);
  Draw(painter, picture);
  painter.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

}  // namespace

PlotSummary WriteIntervalPlot(const std::string& path, const Statistics::AnalysisResult& result,
                              const std::vector<std::string>& labels) {
  EnsureGuiApplication();
  const Picture picture = Compose(result, labels);
  const QByteArray image = ImageFormatOf(path) == ImageFormat::Svg ? Svg(picture) : Png(picture);
  Runtime::TextWriter file(path);
  file.Write(std::string_view(image.constData(), static_cast<std::size_t>(image.size())));
  file.Commit();
  return {picture.shown.size(), result.pairs.size()};
}

std::string IntervalPlotSvg(const Statistics::AnalysisResult& result, const std::vector<std::string>& labels) {
  EnsureGuiApplication();
  const QByteArray image = Svg(Compose(result, labels));
  return std::string(image.constData(), static_cast<std::size_t>(image.size()));
}

}  // namespace Plot
