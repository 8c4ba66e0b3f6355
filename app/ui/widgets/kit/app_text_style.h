#pragma once

#include "widgets/kit/kit_text.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace zunaro {

// The application's texts: sizes, weights, line heights and the dark text
// colour the same everywhere. Each builder takes the text first and answers a
// new component; the option names keep the application's spellings.
class AppTextStyle {
 public:
  struct NormalText {
    QColor color{QColor::fromRgba(0xFF232323)};
    double heigth{1.0};
    std::optional<int> maxLine{};
    double paddingTop{0};
    bool selectable{false};
    double size{16};
    Qt::Alignment textAlign{Qt::AlignLeft};
    // Ends a cut text with "…".
    bool textOverflow{false};
    int weight{400};
  };
  static KitText* normalText(const QString& text);
  static KitText* normalText(const QString& text, const NormalText& options);

  struct LabelTextExpandible {
    QColor color{QColor::fromRgba(0xFF232323)};
    double heigth{1.5};
    double paddingTop{0};
    double size{16};
    Qt::Alignment textAlign{Qt::AlignLeft};
    int weight{700};
  };
  // A label that wraps over as many lines as it needs.
  static KitText* labelTextExpandible(const QString& text);
  static KitText* labelTextExpandible(const QString& text, const LabelTextExpandible& options);

  struct LabelText {
    QColor color{QColor::fromRgba(0xFF232323)};
    double heigth{1.5};
    // When given, a help mark follows the text and calls it.
    std::function<void()> help{};
    double paddingTop{5};
    std::optional<double> size{};
    int weight{700};
  };
  // A label on a row across the available width; the text does not wrap.
  static QWidget* labelText(const QString& text);
  static QWidget* labelText(const QString& text, const LabelText& options);

  struct TitleText {
    QColor color{QColor::fromRgba(0xFF232323)};
    bool selectable{false};
    double size{24};
    Qt::Alignment textalign{Qt::AlignLeft};
    int weight{400};
  };
  static KitText* titleText(const QString& text);
  static KitText* titleText(const QString& text, const TitleText& options);

  struct LabelBig {
    QColor color{QColor::fromRgba(0xFF232323)};
    double size{32};
    Qt::Alignment textAlign{Qt::AlignLeft};
    int weight{900};
  };
  static KitText* labelBig(const QString& text);
  static KitText* labelBig(const QString& text, const LabelBig& options);

  // A read-only value box across the available width.
  static QWidget* textView(const QString& text);

  // A link-looking text; it reacts to nothing by itself.
  static KitText* textLink(const QString& text, double size);

  // The help mark's size in labelText: the label's size, else 20.8.
  static constexpr double kDefaultHelpSize = 20.8;
};

}  // namespace zunaro
