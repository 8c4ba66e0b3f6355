#pragma once

#include <QBoxLayout>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace zunaro {

class KitText;
class SwitchApp;

// Two cards of a chart report that stand side by side on a wide screen and
// one above the other on a narrow one. Side by side they share the width
// in equal halves, aligned to the top; stacked, `stackedFirst` goes on top
// (the payments report puts its chart above its legend there, though the
// legend is on the left when they stand side by side).
class ReportCardPair : public QWidget {
  Q_OBJECT

 public:
  ReportCardPair(QWidget* left, QWidget* right, bool stackRightFirst, int besideSpacing,
                 int stackedSpacing, QWidget* parent = nullptr);

  bool isBeside() const { return beside_; }
  void setBeside(bool beside);

 private:
  void arrange();

  QWidget* left_;
  QWidget* right_;
  bool stackRightFirst_;
  int besideSpacing_;
  int stackedSpacing_;
  bool beside_{false};
  QBoxLayout* layout_{};
};

// Runs `onWidth` with a widget's width now and after each of its resizes.
void followReportWidth(QWidget* watched, std::function<void(int width)> onWidth);

// A card of a chart report: its section header (icon from the kit's icon
// set, title, and an optional help alert) over the body.
QWidget* reportSectionCard(const QString& iconName, const QString& title, QWidget* body,
                           const QString& helpTitle = {}, const QString& helpText = {});

// A switch row of a report's filter card: the bold label, and the switch
// with its description beside it.
SwitchApp* reportSwitchRow(QWidget* parent, QBoxLayout* into, const QString& label,
                           const QString& description, bool value,
                           std::function<void(bool)> onChanged);

// A label above a filter field.
KitText* reportFieldLabel(const QString& text, QWidget* parent);

// `rect` filled with `fill` at `radius`, smoothed and without an outline
// (a report's tinted box or bar).
void fillReportRoundedRect(QPainter& painter, const QRectF& rect, const QColor& fill,
                           double radius);

}  // namespace zunaro
