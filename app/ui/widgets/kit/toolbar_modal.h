#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zunaro {

struct ToolbarModalOptions {
  QString title{};
  // Shown at the right end, in this order; the bar takes ownership.
  QList<QWidget*> actions{};
  bool implyLeading{};
  double elevation{};
};

// The top bar of sheets and dialog pages: the logo on the left, the centred
// title and the actions on the right, with rounded top corners.
class ToolbarModal : public QWidget {
  Q_OBJECT

 public:
  explicit ToolbarModal(ToolbarModalOptions options, QWidget* parent = nullptr);

  QString title() const;
  QWidget* logo() const { return logo_; }
  // Space between the last action and the bar's right edge.
  int rightGap() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ToolbarModalOptions options_;
  QHBoxLayout* row_{};
  QLabel* title_{};
  QWidget* logo_{};
};

// A sheet's column, edge to edge and without spacing, opening with its
// ToolbarModal; the sheet's content goes under it.
QVBoxLayout* toolbarModalColumn(QWidget* sheet, ToolbarModalOptions bar);

}  // namespace zunaro
