#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "widgets/kit/kit_theme.h"

class QVBoxLayout;

namespace zunaro {

class KitText;

// One figure of a summary report: an icon, the value and its label. A main
// card is filled with its colour (white icon and text, a larger value); a
// small one is outlined, its icon in a square tinted with its colour.
class ReportStatCard : public QWidget {
  Q_OBJECT

 public:
  // A card's colour: a fixed one, or one of the theme read when painting
  // (a figure in the brand's colour follows a change of the brand).
  struct Tint {
    Tint(const QColor& fixed) : fixed(fixed) {}  // NOLINT(google-explicit-constructor)
    Tint(KitThemeColor theme) : theme(theme) {}  // NOLINT(google-explicit-constructor)
    QColor current() const { return theme ? theme->current() : fixed; }
    QColor fixed;
    std::optional<KitThemeColor> theme;
  };

  struct Options {
    QString label;     // shown as given (already translated)
    QString iconName;  // from the kit's icon set
    Tint color;
    bool main{false};
  };

  explicit ReportStatCard(Options options, QWidget* parent = nullptr);

  void setValue(const QString& text);
  void setLabel(const QString& text);
  QString valueText() const;
  QString labelText() const;
  bool isMain() const { return options_.main; }
  QColor color() const { return options_.color.current(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  KitText* value_{};
  KitText* label_{};
};

// A titled group of figure cards: an icon and a title (shown as given) over
// rows of cards that share each row's width equally.
class ReportSectionCard : public QWidget {
  Q_OBJECT

 public:
  ReportSectionCard(const QString& iconName, const QString& title, QWidget* parent = nullptr);

  // A row of cards of equal widths, `spacing` apart.
  void addRow(const QList<QWidget*>& cards, int spacing = 10);
  QString title() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KitText* title_{};
  QVBoxLayout* rows_{};
};

}  // namespace zunaro
