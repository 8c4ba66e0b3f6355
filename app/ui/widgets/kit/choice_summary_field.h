#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace zunaro {

class KitIconButton;

struct ChoiceSummaryFieldOptions {
  // The children are named <prefix>Description, <prefix>SearchSquare and
  // <prefix>Search.
  QString namePrefix{};
  int height{45};
  // The box's text padding, top and bottom.
  int textPadding{2};
  // The search square's fill; without one, the brand's, followed when it
  // changes.
  QColor squareColor{};
  int iconPadding{10};
  // The search button's highlight corner; negative: round.
  double iconRadius{-1};
  // Pressing the box or the search button.
  std::function<void()> onOpen{};
};

// A filter's chosen items: a light grey rounded box with their names (or a
// hint) in at most two lines, cut with an ellipsis, the whole text as its
// tooltip, and a square search button of `height` beside it. Both open the
// picker.
class ChoiceSummaryField : public QWidget {
  Q_OBJECT

 public:
  explicit ChoiceSummaryField(ChoiceSummaryFieldOptions options, QWidget* parent = nullptr);

  void setText(const QString& text);
  QLabel* label() const { return label_; }
  KitIconButton* searchButton() const { return search_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showText();

  std::function<void()> onOpen_;
  QString text_;
  QLabel* label_{};
  KitIconButton* search_{};
};

}  // namespace zunaro
