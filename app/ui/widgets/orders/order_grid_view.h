#pragma once

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QPersistentModelIndex>

#include <functional>
#include <utility>

#include "widgets/orders/order_card_delegate.h"
#include "widgets/orders/order_card_list_dashboard.h"

class QMenu;
class QTimer;
class QVariantAnimation;

namespace zunaro {

class AuthProvider;
class Feedback;
class OrderGridModel;

// How a grid lays out its cards: the column count for a width, the card's
// width to height and the gaps along and across the scroll direction.
struct OrderGridShape {
  std::function<int(int width)> columns;  // empty: OrderAxisUtils::axisCount
  double aspectRatio{1 / 1.1};
  int mainAxisSpacing{6};
  int crossAxisSpacing{6};
};

// A grid of order cards: OrderAxisUtils::axisCount columns, 6 px between
// cards, each 1.1 times as high as wide (setShape or setGaps for others).
// Every card has the same size, so a card's place is arithmetic: there is no
// layout pass, rows added below the screen cost no repaint, and a page
// appended keeps the scroll position and the cards in view where they are.
// Only the cards on screen are painted, and what the model changes is
// repainted once a frame however many changes came: a flood of live events
// costs one repaint per frame. The pending badges pulse only while the grid
// is shown and only the visible ones are repainted.
//
// A tap runs onCardTap, or opens the order view and hands a returned order
// to onOrderReturned; the grid's owner puts it in the model. A long press runs
// onCardLongPress; the options button opens the entries of the card's menu.
class OrderGridView : public QAbstractItemView {
  Q_OBJECT

 public:
  static constexpr int kGap = 6;
  static constexpr int kFrameMs = 16;

  // feedback: opens the order view on a tap (none: a tap opens nothing);
  // session: the cards' permissions and settings (none: nothing permitted).
  explicit OrderGridView(Feedback* feedback = nullptr, const AuthProvider* session = nullptr,
                         QWidget* parent = nullptr);

  OrderGridModel* orders() const { return model_; }
  OrderCardDelegate* cardDelegate() const { return delegate_; }

  void setCallbacks(OrderCardCallbacks callbacks);
  void setEnvironment(OrderCardEnvironment env);
  // Other space between columns and between rows than kGap.
  void setGaps(int column, int row);
  int columnGap() const { return shape_.crossAxisSpacing; }
  int rowGap() const { return shape_.mainAxisSpacing; }

  // Hold needed for a long press (default 500 ms).
  void setLongPressInterval(int ms);
  // Room scrolled to under the last line of cards (buttons floating over the
  // grid's bottom); none by default.
  void setEndSpace(int space);
  int endSpace() const { return endSpace_; }

  // Card width for a viewport width: the columns and gaps fill it.
  static QSize cellSizeFor(int viewportWidth);
  // The cell (card and its horizontal inset) for a width and a shape.
  static QSize cellSizeFor(int viewportWidth, const OrderGridShape& shape);
  void setShape(OrderGridShape shape);
  const OrderGridShape& shape() const { return shape_; }
  int columnCount() const { return columns_; }

  // The card of a row as laid out on screen (viewport coordinates).
  OrderCardLayout cardLayout(int row) const;
  // Opens the options menu of a row under its button; null when the row has
  // no button or no entry qualifies.
  QMenu* openMenu(int row);
  bool isPulsing() const;
  // The first card with a part on screen; -1 when none.
  int firstVisibleRow() const;
  // Repaints now what the model changed since the last frame.
  void flushFrame();
  bool hasPendingFrame() const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void keyboardSearch(const QString& search) override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent* event) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // The keyboard's card (the current one, ringed while the grid has the
  // focus): the arrows move it, Enter or Space taps it, the menu key or
  // Shift+F10 opens its options.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void relayout();
  // The card's cell in content coordinates (before scrolling).
  QRect cellRect(int row) const;
  // Rows from this one on moved: repaint them with the next frame.
  void updateFrom(int row);
  void scheduleFrame(const QRegion& dirty, bool geometry);
  // The rows with a cell on screen: [first, last], or first > last.
  std::pair<int, int> visibleRows() const;
  void tap(int row);
  void longPress();
  void showKeyboardRing(bool shown);
  void updatePulse();
  void repaintPulsing();
  QModelIndex cardAt(const QPoint& point, OrderCardHit* hit = nullptr) const;

  Feedback* feedback_{};
  // The current card is ringed: the grid was reached or driven by keys.
  bool keyboardRing_{false};
  OrderGridModel* model_{};
  OrderCardDelegate* delegate_{};
  OrderCardCallbacks callbacks_;
  QTimer* longPress_{};
  QVariantAnimation* pulse_{};
  QPersistentModelIndex pressed_;
  QPoint pressedAt_;
  bool pressedOnMenu_{false};
  bool longPressed_{false};
  int columns_{1};
  int spacing_{kGap / 2};
  int endSpace_{0};
  QSize cell_{150, 165};
  QTimer* frame_{};
  QElapsedTimer sinceFrame_;
  QRegion frameDirty_;
  bool frameGeometry_{false};
  OrderGridShape shape_;
};

}  // namespace zunaro
