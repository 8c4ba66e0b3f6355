#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/record_list_body.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "provider/record_list_provider.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {
namespace {

// A drag handle: its symbol centred in a box at the row's start, the row
// after a gap.
constexpr int kHandleWidth = 28;
constexpr int kHandleHeight = 40;
constexpr int kHandleGap = 6;

// The handle's symbol, drawn once per pixel ratio and state for every row.
QPixmap handleSymbol(const QWidget* on, bool enabled) {
  const qreal ratio = on->devicePixelRatioF();
  const QString key = QStringLiteral("record_rows_handle:%1:%2").arg(ratio).arg(enabled);
  QPixmap symbol;
  if (QPixmapCache::find(key, &symbol)) return symbol;
  symbol = KitPainting::tinted(KitPainting::icon(QStringLiteral("menu")), 20,
                               QColor::fromRgba(0xFF8A8A8A), ratio);
  if (!enabled) {
    QStyleOption option;
    option.initFrom(on);
    symbol = on->style()->generatedIconPixmap(QIcon::Disabled, symbol, &option);
  }
  QPixmapCache::insert(key, symbol);
  return symbol;
}

// A row's height at `width`, as a box layout would give it.
int heightAt(QWidget* row, int width) {
  int height = row->hasHeightForWidth() ? row->heightForWidth(width) : -1;
  if (height < 0) height = row->sizeHint().expandedTo(row->minimumSizeHint()).height();
  return std::clamp(height, row->minimumHeight(),
                    std::max(row->minimumHeight(), row->maximumHeight()));
}

// What a row adds to the column's height at a width: nothing when hidden on
// purpose. The measure at a width other than the placed one follows the
// rows one by one: the scroll area asks for it (without its scroll bar)
// after every page, and measuring every row there made a page cost the
// whole list.
int shareOf(QWidget* row, int rowWidth, int spacing) {
  if (row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide)) return 0;
  return heightAt(row, std::min(rowWidth, row->maximumWidth())) + spacing;
}

// Shows rows the column placed already. Showing a row asks its parent to
// lay it out again, which would place every row of the list once per page:
// a request made before them is served first, theirs dropped.
void showPlaced(QWidget* column, const QList<QWidget*>& rows) {
  QCoreApplication::sendPostedEvents(column, QEvent::LayoutRequest);
  for (QWidget* row : rows)
    if (!(row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide))) row->show();
  QCoreApplication::removePostedEvents(column, QEvent::LayoutRequest);
}

// Rows built before a body gives the freed heap back on its way out: short
// lists are not worth the heap walk.
constexpr int kTrimAfterRows = 500;

// Thousands of rows are thousands of small blocks; glibc keeps the pages
// they freed in its arenas, so leaving a long list left the process as big
// as the list had made it. Once the body and its rows are gone (and the
// rest of the screen, at the next turn of the event loop), the free pages
// go back to the system.
void giveBackHeapWhenDestroyed(QObject* body) {
#if defined(__GLIBC__)
  QObject::connect(body, &QObject::destroyed,
                   [] { QTimer::singleShot(0, [] { malloc_trim(0); }); });
#else
  Q_UNUSED(body);
#endif
}

// Whether Tab stops at `widget` itself (not through another it hands the
// focus to).
bool isTabStop(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

// The widgets of `row` that Tab stops at, in the order the row gives them.
QList<QWidget*> tabStopsOf(QWidget* row) {
  QList<QWidget*> stops;
  if (isTabStop(row)) stops.append(row);
  const QList<QWidget*> inside = row->findChildren<QWidget*>();
  qsizetype wanted = 0;
  for (QWidget* widget : inside) wanted += isTabStop(widget) ? 1 : 0;
  if (wanted == 0) return stops;
  // A row made in one go holds its widgets together in the focus chain, in
  // its own order; anything else takes them as they were made.
  QList<QWidget*> ordered;
  for (QWidget* widget = row->nextInFocusChain(); widget != row && row->isAncestorOf(widget);
       widget = widget->nextInFocusChain()) {
    if (isTabStop(widget)) ordered.append(widget);
  }
  if (ordered.size() != wanted) {
    ordered.clear();
    for (QWidget* widget : inside)
      if (isTabStop(widget)) ordered.append(widget);
  }
  return stops + ordered;
}

// A plain button takes Return only in a dialog; a row's buttons take it
// wherever the list is, as the painted rows' actions do.
class ReturnPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!activates ||
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
      return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    // May delete the row: nothing touches the button after.
    button->click();
    return true;
  }
};

// One for the whole application, gone with it.
QObject* returnPressesButton() {
  static QPointer<QObject> filter;
  if (!filter) filter = new ReturnPressesButton(QCoreApplication::instance());
  return filter;
}

// Where Tab goes to the row at `index`: the last Tab stop of the rows
// before it, or else the nearest widget before `list` that takes the focus;
// null when there is none.
QWidget* tabStopBefore(const QWidget* list, const QList<QWidget*>& rows, int index) {
  for (int i = std::min(index, int(rows.size())) - 1; i >= 0; --i) {
    const QList<QWidget*> stops = tabStopsOf(rows.at(i));
    if (!stops.isEmpty()) return stops.last();
  }
  // setTabOrder ignores widgets that take no focus (the list itself, a
  // shadow, a plain container): the nearest one before the list that does,
  // passing over the rows, which may stand anywhere before they are put in
  // their place.
  for (QWidget* widget = list->previousInFocusChain(); widget != list;
       widget = widget->previousInFocusChain()) {
    if (widget->focusPolicy() != Qt::NoFocus && !list->isAncestorOf(widget)) return widget;
  }
  return nullptr;
}

}  // namespace

namespace {

// Puts `widgets` one after the other after `before` in the focus chain.
// setTabOrder passes over widgets that take no focus, and a row's labels,
// pictures and frames would stay at the end of the window's chain, where
// every later row joins the chain: there setTabOrder walks back over all of
// them to find the row's place, so each page would cost more than the one
// before. Those widgets take the focus for as long as they are moved, and
// nothing else sees it.
void chainAfter(QWidget* before, const QList<QWidget*>& widgets) {
  QList<QWidget*> lent;
  if (before->focusPolicy() == Qt::NoFocus) {
    before->setFocusPolicy(Qt::TabFocus);
    lent.append(before);
  }
  for (QWidget* widget : widgets) {
    if (widget->focusPolicy() == Qt::NoFocus) {
      widget->setFocusPolicy(Qt::TabFocus);
      lent.append(widget);
    }
    QWidget::setTabOrder(before, widget);
    before = widget;
  }
  for (QWidget* widget : std::as_const(lent)) widget->setFocusPolicy(Qt::NoFocus);
}

// Whether `widget` is one of a row's parts that take no focus. One that
// hands the focus on is left alone: its policy is also its proxy's.
bool isUnfocusedPart(const QWidget* widget, const QWidget* row) {
  return widget->focusPolicy() == Qt::NoFocus && widget->focusProxy() == nullptr &&
         !widget->isWindow() && widget->window() == row->window();
}

// The widgets of `row` in its window's focus chain that take no focus: the
// row itself and what it holds, in windows of their own left out.
QList<QWidget*> unfocusedPartsOf(QWidget* row) {
  QList<QWidget*> parts;
  if (isUnfocusedPart(row, row)) parts.append(row);
  const QList<QWidget*> inside = row->findChildren<QWidget*>();
  for (QWidget* widget : inside)
    if (isUnfocusedPart(widget, row)) parts.append(widget);
  return parts;
}

}  // namespace

void keepRowsKeyboardReachable(const QWidget* list, const QList<QWidget*>& rows, int first,
                               int count) {
  QWidget* before = nullptr;
  bool looked = false;
  for (int i = std::max(first, 0); i < first + count && i < rows.size(); ++i) {
    QWidget* row = rows.at(i);
    const QList<QWidget*> stops = tabStopsOf(row);
    for (QWidget* stop : stops)
      if (qobject_cast<QAbstractButton*>(stop)) stop->installEventFilter(returnPressesButton());
    if (!looked) {
      before = tabStopBefore(list, rows, first);
      looked = true;
    }
    if (before == nullptr) return;
    // What takes no focus first, then the stops, so that a row's widgets
    // stay together and the next row goes on after them.
    const QList<QWidget*> chain = unfocusedPartsOf(row) + stops;
    if (chain.isEmpty()) continue;
    chainAfter(before, chain);
    before = chain.last();
  }
}

RecordRowsColumn::RecordRowsColumn(int spacing, QWidget* parent)
    : QWidget(parent), spacing_(spacing) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int RecordRowsColumn::rowHeight(QWidget* row, int width) {
  return heightAt(row, width);
}

bool RecordRowsColumn::keptHidden(const QWidget* row) {
  return row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void RecordRowsColumn::adopt(QWidget* row) {
  if (row->parentWidget() != this) row->setParent(this);
  // Measured with the fonts and style sheets it is shown with.
  row->ensurePolished();
  minWidth_ = std::max(minWidth_, row->minimumSizeHint().expandedTo(row->minimumSize()).width());
  hintWidth_ = std::max(hintWidth_, row->sizeHint().width());
}

int RecordRowsColumn::topAt(int index) const {
  for (int i = index - 1; i >= 0; --i) {
    const QWidget* row = rows_.at(i);
    if (!keptHidden(row)) return row->y() + row->height() + spacing_;
  }
  return 0;
}

int RecordRowsColumn::place(QWidget* row, int top) {
  if (keptHidden(row)) return top;
  const int left = rowLeft();
  const int width = std::min(placedWidth_ - left, row->maximumWidth());
  const QRect where(left, top, width, rowHeight(row, width));
  if (row->geometry() != where) row->setGeometry(where);
  return top + where.height() + spacing_;
}

void RecordRowsColumn::insert(int index, const QList<QWidget*>& rows) {
  index = std::clamp(index, 0, int(rows_.size()));
  if (placedWidth_ != width()) placeAll();
  int top = topAt(index);
  for (QWidget* row : rows) {
    adopt(row);
    top = place(row, top);
    rows_.insert(index++, row);
    if (measuredWidth_ >= 0) measuredHeight_ += shareOf(row, measuredWidth_ - rowLeft(), spacing_);
  }
  showPlaced(this, rows);
  keepTabOrder(index - int(rows.size()), int(rows.size()));
  closeUp(index);
}

QList<QWidget*> RecordRowsColumn::take(int first, int count) {
  first = std::clamp(first, 0, int(rows_.size()));
  count = std::clamp(count, 0, int(rows_.size()) - first);
  QList<QWidget*> taken = rows_.mid(first, count);
  if (measuredWidth_ >= 0) {
    for (QWidget* row : std::as_const(taken))
      measuredHeight_ -= shareOf(row, measuredWidth_ - rowLeft(), spacing_);
  }
  rows_.remove(first, count);
  closeUp(first);
  return taken;
}

QWidget* RecordRowsColumn::replace(int index, QWidget* row) {
  if (index < 0 || index >= rows_.size()) return nullptr;
  if (placedWidth_ != width()) placeAll();
  QWidget* old = rows_.at(index);
  adopt(row);
  place(row, topAt(index));
  rows_[index] = row;
  if (measuredWidth_ >= 0) {
    measuredHeight_ += shareOf(row, measuredWidth_ - rowLeft(), spacing_) -
                       shareOf(old, measuredWidth_ - rowLeft(), spacing_);
  }
  showPlaced(this, {row});
  keepTabOrder(index, 1);
  closeUp(index + 1);
  return old;
}

void RecordRowsColumn::closeUp(int first) {
  int top = topAt(first);
  for (int i = first; i < rows_.size(); ++i) {
    QWidget* row = rows_.at(i);
    if (keptHidden(row)) continue;
    // The rows under one in its place are in theirs.
    if (row->y() == top) break;
    row->move(rowLeft(), top);
    top += row->height() + spacing_;
  }
  settle();
}

void RecordRowsColumn::placeAll() {
  placedWidth_ = width();
  measuredWidth_ = -1;
  int top = 0;
  minWidth_ = 0;
  hintWidth_ = 0;
  for (QWidget* row : std::as_const(rows_)) {
    minWidth_ = std::max(minWidth_, row->minimumSizeHint().expandedTo(row->minimumSize()).width());
    hintWidth_ = std::max(hintWidth_, row->sizeHint().width());
    top = place(row, top);
  }
  settle();
}

void RecordRowsColumn::settle() {
  const int height = std::max(0, topAt(int(rows_.size())) - spacing_);
  if (height == height_) return;
  height_ = height;
  updateGeometry();
}

QSize RecordRowsColumn::sizeHint() const {
  return {hintWidth_, height_};
}

QSize RecordRowsColumn::minimumSizeHint() const {
  return {minWidth_, 0};
}

int RecordRowsColumn::heightForWidth(int width) const {
  if (width == placedWidth_) return height_;
  // Asked before a new width is given: measured now, placed on the resize.
  if (width != measuredWidth_) {
    measuredWidth_ = width;
    measuredHeight_ = 0;
    for (QWidget* row : rows_) measuredHeight_ += shareOf(row, width - rowLeft(), spacing_);
  }
  return std::max(0, measuredHeight_ - spacing_);
}

void RecordRowsColumn::keepTabOrder(int first, int count) {
  keepRowsKeyboardReachable(this, rows_, first, count);
}

bool RecordRowsColumn::event(QEvent* event) {
  // A row shown, hidden or with a new size hint.
  if (event->type() == QEvent::LayoutRequest) placeAll();
  return QWidget::event(event);
}

void RecordRowsColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A taller or shorter column moves no row.
  if (width() != placedWidth_) placeAll();
}

int RecordRowsColumn::rowLeft() const {
  return handlesVisible_ ? kHandleWidth + kHandleGap : 0;
}

void RecordRowsColumn::setHandles(bool visible, bool enabled) {
  if (visible == handlesVisible_ && enabled == handlesEnabled_) return;
  const bool moved = visible != handlesVisible_;
  handlesVisible_ = visible;
  handlesEnabled_ = enabled;
  setMouseTracking(visible);
  if (!visible || !enabled) {
    dragging_ = -1;
    indicatorY_ = -1;
    unsetCursor();
  }
  if (moved) placeAll();
  update();
}

QRect RecordRowsColumn::handleRect(int index) const {
  if (!handlesVisible_ || index < 0 || index >= rows_.size()) return {};
  const QWidget* row = rows_.at(index);
  if (keptHidden(row)) return {};
  return {0, row->y() + (row->height() - kHandleHeight) / 2, kHandleWidth, kHandleHeight};
}

int RecordRowsColumn::handleAt(const QPoint& at) const {
  if (!handlesVisible_ || at.x() < 0 || at.x() >= kHandleWidth) return -1;
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (handleRect(int(i)).contains(at)) return int(i);
  }
  return -1;
}

int RecordRowsColumn::dropIndexAt(int y) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const QWidget* row = rows_.at(i);
    if (!keptHidden(row) && y < row->geometry().center().y()) return int(i);
  }
  return int(rows_.size());
}

void RecordRowsColumn::moveRow(int from, int to) {
  if (from < 0 || from >= rows_.size()) return;
  to = std::clamp(to, 0, int(rows_.size()));
  // The position once the row is out of the list.
  const int target = from < to ? to - 1 : to;
  if (target == from) return;
  if (!onMove_ || !onMove_(from, to)) return;
  rows_.move(from, target);
  keepTabOrder(target, 1);
  closeUp(std::min(from, target));
}

void RecordRowsColumn::paintEvent(QPaintEvent* event) {
  if (!handlesVisible_) return;
  QPainter painter(this);
  const QPixmap symbol = handleSymbol(this, handlesEnabled_);
  const QSizeF size = symbol.deviceIndependentSize();
  const QRect dirty = event->rect();
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    const QRect box = handleRect(int(i));
    if (box.isEmpty()) continue;
    if (box.top() > dirty.bottom()) break;
    if (!box.intersects(dirty)) continue;
    painter.drawPixmap(QPointF(box.x() + (box.width() - size.width()) / 2,
                               box.y() + (box.height() - size.height()) / 2),
                       symbol);
  }
  if (dragging_ >= 0 && indicatorY_ >= 0)
    painter.fillRect(QRect(0, indicatorY_ - 1, width(), 3), KitTheme::current().primary);
}

void RecordRowsColumn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && handlesEnabled_) {
    dragging_ = handleAt(event->position().toPoint());
    indicatorY_ = -1;
    if (dragging_ >= 0) return;
  }
  QWidget::mousePressEvent(event);
}

void RecordRowsColumn::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (dragging_ < 0) {
    if (handleAt(at) >= 0) {
      setCursor(Qt::PointingHandCursor);
    } else {
      unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
    return;
  }
  const int drop = dropIndexAt(at.y());
  const QWidget* last = rows_.isEmpty() ? nullptr : rows_.last();
  indicatorY_ = drop < rows_.size() ? rows_.at(drop)->geometry().top() - 1
                                    : (last ? last->geometry().bottom() + 1 : 0);
  update();
}

void RecordRowsColumn::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ < 0) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const int from = dragging_;
  dragging_ = -1;
  indicatorY_ = -1;
  update();
  moveRow(from, dropIndexAt(event->position().toPoint().y()));
}

RecordListBody::RecordListBody(RecordListSource& source, RecordListBodyOptions options,
                               QWidget* parent)
    : QWidget(parent), source_(source), options_(std::move(options)) {
  setObjectName(QStringLiteral("recordListBody"));
  auto* centre = new QHBoxLayout(this);
  centre->setContentsMargins(options_.margins);
  stack_ = new QStackedWidget(this);
  stack_->setMaximumWidth(options_.maxWidth);
  if (options_.above.isEmpty() && options_.below.isEmpty()) {
    centre->addWidget(stack_);
  } else {
    auto* column = new QWidget(this);
    column->setMaximumWidth(options_.maxWidth);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(options_.aboveSpacing);
    for (QWidget* widget : std::as_const(options_.above)) columnLayout->addWidget(widget);
    stack_->setParent(column);
    columnLayout->addWidget(stack_, 1);
    for (QWidget* widget : std::as_const(options_.below))
      columnLayout->addWidget(widget, 0, options_.belowAlignment);
    centre->addWidget(column);
  }

  if (options_.loadingPage == nullptr) {
    SimpleSkeletonOptions skeletonOptions;
    skeletonOptions.itemCount = options_.skeletonRows;
    skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
    // The placeholder rows are cut by a short window: they never make the
    // list (and its screen) taller than the window, which would squeeze the
    // empty page shown after them.
    skeleton_->setMinimumHeight(0);
    skeleton_->setSizePolicy(skeleton_->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
  }

  ErrorPageOptions errorOptions;
  errorOptions.message = options_.errorMessage;
  errorOptions.buttonText = options_.errorButton;
  errorOptions.onPressed = [this] { source_.reload(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("listError"));

  ErrorPageOptions emptyOptions;
  emptyOptions.message = options_.emptyMessage;
  emptyOptions.icon = options_.emptyImage.isNull() ? KitIcon::Inbox : KitIcon::None;
  emptyOptions.image = options_.emptyImage;
  emptyOptions.maxWidth = options_.emptyMaxWidth;
  if (options_.onAdd) {
    emptyOptions.onPressed = options_.onAdd;
    emptyOptions.buttonText = options_.emptyButton;
    emptyOptions.buttonIcon = KitIcon::Add;
  }
  if (options_.emptyWidget != nullptr) {
    emptyShown_ = options_.emptyWidget;
  } else {
    empty_ = new ErrorPage(options_.emptyPage ? *options_.emptyPage : emptyOptions, stack_);
    empty_->setObjectName(QStringLiteral("listEmpty"));
    emptyShown_ = empty_;
  }

  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("listScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  const QMargins& around = options_.rowsMargins;
  contentColumn->setContentsMargins(around.left(), around.top(), around.right(),
                                    around.bottom() + options_.endSpace);
  contentColumn->setSpacing(0);
  auto* rowsHolder = new RecordRowsColumn(options_.rowSpacing);
  rowsHolder->setObjectName(QStringLiteral("listRows"));
  rows_ = rowsHolder;
  if (options_.header) {
    auto* cardColumn = new QWidget;
    auto* column = new QVBoxLayout(cardColumn);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(new TopCard(*options_.header, cardColumn));
    rowsHolder->setParent(cardColumn);
    column->addWidget(rowsHolder);
    contentColumn->addWidget(new CardApp(cardColumn, content));
  } else {
    rowsHolder->setParent(content);
    if (options_.rowsTop != nullptr) {
      contentColumn->addWidget(options_.rowsTop);
      contentColumn->addSpacing(options_.rowSpacing);
    }
    contentColumn->addWidget(rowsHolder);
  }
  loadingMore_ = new LoadingMore(false, content);
  contentColumn->addWidget(loadingMore_);
  contentColumn->addStretch(1);
  scroll_->setWidget(content);

  loading_ = options_.loadingPage != nullptr ? options_.loadingPage : skeleton_;
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(emptyShown_);
  stack_->addWidget(scroll_);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), &source_.holder(), [this] { source_.loadMore(); }, this);
  if (options_.pullToRefresh) new PullToRefresh(scroll_, [this] { source_.reload(); });
  rows_->setOnMove([this](int from, int to) { return source_.moveRow(from, to); });

  if (options_.onAdd) {
    add_ = new KitFloatingButton(
        [this] {
          if (options_.onAdd) options_.onAdd();
        },
        options_.addTooltip, this, options_.addText);
    add_->setObjectName(QStringLiteral("addRecord"));
  }

  connect(&source_.holder(), &NotifierDefault::changed, this, &RecordListBody::refresh);
  source_.takeEdits();
  showHandles();
  rebuild();
  refresh();
}

int RecordListBody::indexOf(const QWidget* row) const {
  const QList<QWidget*>& all = rows();
  for (qsizetype i = 0; i < all.size(); ++i)
    if (all.at(i) == row) return int(i);
  return -1;
}

QWidget* RecordListBody::buildRow(int index) {
  if (++rowsBuilt_ == kTrimAfterRows) giveBackHeapWhenDestroyed(this);
  QWidget* row = options_.makeRow ? options_.makeRow(index) : new QWidget;
  return row;
}

void RecordListBody::rebuild() {
  removeRows(0, int(rows().size()));
  insertRows(0, source_.count());
}

void RecordListBody::insertRows(int first, int count) {
  QList<QWidget*> built;
  built.reserve(count);
  for (int i = first; i < first + count; ++i) built.append(buildRow(i));
  rows_->insert(first, built);
}

void RecordListBody::removeRows(int first, int count) {
  for (QWidget* row : rows_->take(first, count)) {
    row->hide();
    row->deleteLater();
  }
}

void RecordListBody::replaceRows(int first, int count) {
  for (int i = first; i < first + count && i < rows().size(); ++i) {
    QWidget* old = rows_->replace(i, buildRow(i));
    old->hide();
    old->deleteLater();
  }
}

void RecordListBody::showHandles() {
  const bool reorder = source_.canReorder();
  rows_->setHandles(reorder, reorder && source_.reorderEnabled());
}

void RecordListBody::refresh() {
  // Before the rows change: they are placed beside the handles at once.
  showHandles();
  const QList<ListEdit> edits = source_.takeEdits();
  if (edits.size() == 1 && edits.first().kind != ListEdit::Kind::reset) {
    const ListEdit& edit = edits.first();
    switch (edit.kind) {
      case ListEdit::Kind::inserted:
        insertRows(edit.first, edit.count);
        break;
      case ListEdit::Kind::removed:
        removeRows(edit.first, edit.count);
        break;
      case ListEdit::Kind::changed:
        replaceRows(edit.first, edit.count);
        break;
      case ListEdit::Kind::reset:
        break;
    }
    // A change the rows cannot follow one by one: all of them again.
    if (rows().size() != source_.count()) rebuild();
  } else if (!edits.isEmpty() || rows().size() != source_.count()) {
    rebuild();
  }

  NotifierDefault& holder = source_.holder();
  if (holder.isLoading() || (options_.loadingWhile && options_.loadingWhile())) {
    stack_->setCurrentWidget(loading_);
  } else if (holder.hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (source_.count() > 0) {
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(emptyShown_);
  }
  loadingMore_->setLoading(options_.loadingMoreRow && holder.isLoadingMore());
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void RecordListBody::placeAddButton() {
  if (add_ == nullptr) return;
  add_->place(options_.addButtonRight, options_.addButtonBottom);
}

void RecordListBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
