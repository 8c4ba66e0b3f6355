#pragma once

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QLabel>

#include <optional>

namespace zunaro {

// A text of the kit: one style, optional space above, alignment, line limit
// and ellipsis, wrapping, and optionally selectable with a copy menu.
class KitText : public QLabel {
  Q_OBJECT
 public:
  struct Options {
    KitTextStyle style{};
    double paddingTop{0};
    Qt::Alignment align{Qt::AlignLeft | Qt::AlignVCenter};
    // Most lines shown; none means unlimited.
    std::optional<int> maxLines{};
    // Ends a cut text with "…".
    bool ellipsis{false};
    bool wrap{true};
    bool selectable{false};
    // A colour of the theme over the style's, read when painting, so the
    // text follows a change of the brand.
    std::optional<KitThemeColor> themeColor{};
  };

  KitText(const QString& text, Options options, QWidget* parent = nullptr);

  const KitTextStyle& style() const { return options_.style; }
  double paddingTop() const { return options_.paddingTop; }
  bool isSelectable() const { return options_.selectable; }
  // The whole text, also when the shown one is cut with an ellipsis.
  const QString& fullText() const { return fullText_; }
  void setFullText(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int lineBox() const;
  void applyElision();
  // Takes the theme colour as it is now, when it changed.
  void followTheme();

  Options options_;
  QString fullText_;
  // The last height worked out for a width, with what it depends on: a
  // wrapped text is laid out once per width, not at every pass of the
  // layouts above it.
  struct HeightForWidth {
    int width{-1};
    int height{0};
    QString text;
    QFont font;
    QMargins margins;
    Qt::Alignment alignment;
    int indent{0};
    int margin{0};
    bool wrap{false};
    Qt::TextFormat format{Qt::PlainText};
  };
  mutable HeightForWidth heightForWidth_;
};

}  // namespace zunaro
