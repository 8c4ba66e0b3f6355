#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "models/cash_register_cards.h"
#include "models/cash_register_summary.h"

namespace zunaro {

// The figures of one shift: the sales total with the order count and
// average ticket, the money that came in and went out, card and online
// costs, the margin after product costs, fees and discounts, and the sales
// per payment method. It only reads the summary it is given.
//
// The whole card is one painted widget laid out once per width: a shift
// with many payment methods would otherwise be hundreds of styled child
// widgets. Its texts stay readable: shownTexts() lists them with the part
// each belongs to, and accessibility tools get one static text per entry.
class CashRegisterSummaryCard : public QWidget {
  Q_OBJECT

 public:
  explicit CashRegisterSummaryCard(const CashRegisterSummary& summary, QWidget* parent = nullptr);

  // A text the card shows, named by its part: "totalCaption", "salesTotal",
  // "metricValue", "metricCaption", "sectionTitle", "rowLabel", "rowAmount",
  // "openOrdersNote", "methodName" (the whole name; the card may cut it),
  // "methodTotal", "methodCount", "sharePercent", "emptyMessage". `rect` is
  // where it sits at the card's current width.
  struct ShownText {
    QString part;
    QString text;
    QRectF rect;
  };
  // Top to bottom, in reading order.
  const QList<ShownText>& shownTexts() const;
  // The texts of one part, in order.
  QStringList texts(const QString& part) const;
  // The translation keys of the section rows, top to bottom.
  const QStringList& rowKeys() const { return rowKeys_; }
  // Each payment method's part of the sales as its bar draws it (0..1).
  const QList<double>& shareFractions() const { return shareFractions_; }
  // Whether the card shows the empty payment-methods block.
  bool showsEmptyPaymentMethods() const { return methods_.empty(); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 public:
  // What one section holds, worked out once from the summary.
  struct SectionRow {
    QString labelKey;
    QString label;
    QString amount;
    cash_cards::Icon icon{};
    QColor iconColour;
    QColor amountColour;
    bool highlighted{};
    bool dividerAbove{};
    bool last{};
  };
  struct Method {
    QString name;
    QString total;
    QString count;
    QString percent;
    double fraction{};
    QColor colour;
    bool cash{};
  };
  struct Section {
    cash_cards::Icon icon{};
    QString title;
    std::vector<SectionRow> rows;
    QString note;
    bool methods{};
  };
  // One thing to draw, in card coordinates.
  struct Op {
    enum class Kind { Card, Badge, Text, Fill, Bar } kind{Kind::Text};
    QRectF rect;
    QColor colour;
    QColor fill;
    // Filled with the brand's primary as it is when painted, not `fill`.
    bool brandFill{};
    double radius{};
    double fraction{};
    QString text;
    int font{};  // index into fonts_
    int flags{};
    int shown{-1};  // index into the shown texts
  };

 private:
  struct Layout {
    int width{-1};
    int height{0};
    std::vector<Op> ops;
    QList<ShownText> texts;
  };
  Layout layOut(int width) const;
  void ensureLaidOut() const;
  int fontIndex(double size, int weight) const;

  QString caption_;
  QString salesTotal_;
  QString orders_;
  QString ordersCaption_;
  QString ticket_;
  QString ticketCaption_;
  std::vector<Section> sections_;
  std::vector<Method> methods_;
  QString emptyMessage_;
  QStringList rowKeys_;
  QList<double> shareFractions_;

  mutable std::vector<QFont> fonts_;
  mutable std::vector<std::pair<double, int>> fontKeys_;
  // Per font: the widths of the texts measured so far.
  mutable std::vector<QHash<QString, double>> widths_;
  mutable Layout layout_;
  mutable int measuredWidth_{-1};
  mutable int measuredHeight_{0};
};

}  // namespace zunaro
