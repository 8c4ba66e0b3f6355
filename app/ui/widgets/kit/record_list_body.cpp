/*
 * Shows a record list as one of several pages (loading, error, empty or rows) and keeps the row
 * widgets in step with a RecordListSource. The constructor builds the pages and the scroll area,
 * then fills in the first rows. After that the holder's changed signal drives refresh(), which
 * takes the source's pending edits, applies a single edit to the rows it touches or rebuilds them
 * all, and then picks the page. Row widgets and records share their indices, so both counts must
 * match after each refresh. The source is held by reference and must outlive the body.
 */
#include "widgets/kit/record_list_body.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/memory.h"
#include "provider/record_list_provider.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/kit_floating_button.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {
namespace {

// Rows built before a body gives the freed heap back on its way out: short
// lists are not worth the heap walk.
constexpr int kTrimAfterRows = 500;

// Thousands of rows are thousands of small blocks; glibc keeps the pages
// they freed in its arenas, so leaving a long list left the process as big
// as the list had made it. Once the body and its rows are gone (and the
// rest of the screen, at the next turn of the event loop), the free pages
// go back to the system.
void giveBackHeapWhenDestroyed(QObject* body) {
  // The timer has no context object, so it still fires after the body is gone.
  QObject::connect(body, &QObject::destroyed,
                   [] { QTimer::singleShot(0, [] { platform::ReturnFreedMemory(); }); });
}

// A list scrolled to its end shows its last row whole, above the add button
// floating over the body's corner: the room under the rows is at least the
// button's height and distance from the bottom, with a gap.
int endSpaceWithAddButton(const RecordListBodyOptions& options) {
  constexpr int kGapOverAddButton = 16;
  if (!options.onAdd) return options.endSpace;
  // With the default options the button's distance and the gap make 28 + 16 = 44, so the default
  // endSpace of 88 holds as long as the button's side is at most 44.
  return std::max(options.endSpace,
                  options.addButtonBottom + KitFloatingButton::kSide + kGapOverAddButton);
}

}  // namespace

RecordListBody::RecordListBody(RecordListSource& source, RecordListBodyOptions options,
                               QWidget* parent)
    : QWidget(parent), source_(source), options_(std::move(options)) {
  setObjectName(QStringLiteral("recordListBody"));

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("listScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  const QMargins& around = options_.rowsMargins;
  contentColumn->setContentsMargins(around.left(), around.top(), around.right(),
                                    around.bottom() + endSpaceWithAddButton(options_));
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
      // The column's own spacing is 0, so the gap under rowsTop is added by hand.
      contentColumn->addSpacing(options_.rowSpacing);
    }
    contentColumn->addWidget(rowsHolder);
  }
  loadingMore_ = new LoadingMore(false, content);
  contentColumn->addWidget(loadingMore_);
  // The scroll area stretches its content to the viewport; this takes up the spare height, so a
  // short list stays at the top.
  contentColumn->addStretch(1);
  scroll_->setWidget(content);

  ListPagesOptions pages;
  pages.loading = options_.loadingPage;
  pages.skeleton.itemCount = options_.skeletonRows;
  pages.error.message = options_.errorMessage;
  pages.error.buttonText = options_.errorButton;
  pages.error.onPressed = [this] { source_.reload(); };
  pages.empty = options_.emptyWidget;
  // A page given whole replaces all the empty texts, including the button made from onAdd.
  if (options_.emptyPage) {
    pages.emptyOptions = *options_.emptyPage;
  } else {
    pages.emptyOptions.message = options_.emptyMessage;
    pages.emptyOptions.icon = options_.emptyImage.isNull() ? KitIcon::Inbox : KitIcon::None;
    pages.emptyOptions.image = options_.emptyImage;
    pages.emptyOptions.maxWidth = options_.emptyMaxWidth;
    if (options_.onAdd) {
      pages.emptyOptions.onPressed = options_.onAdd;
      pages.emptyOptions.buttonText = options_.emptyButton;
      pages.emptyOptions.buttonIcon = KitIcon::Add;
    }
  }
  pages.content = scroll_;
  stack_ = new ListPages(std::move(pages), this);
  stack_->setMaximumWidth(options_.maxWidth);

  auto* centre = new QHBoxLayout(this);
  centre->setContentsMargins(options_.margins);
  // With widgets above or below, the stack shares one column of limited width with them, so their
  // edges line up; the stack takes the spare height.
  if (options_.above.isEmpty() && options_.below.isEmpty()) {
    centre->addWidget(stack_);
  } else {
    auto* column = new QWidget(this);
    column->setMaximumWidth(options_.maxWidth);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(options_.aboveSpacing);
    for (QWidget* widget : std::as_const(options_.above)) columnLayout->addWidget(widget);
    columnLayout->addWidget(stack_, 1);
    for (QWidget* widget : std::as_const(options_.below))
      columnLayout->addWidget(widget, 0, options_.belowAlignment);
    centre->addWidget(column);
  }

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
  // Edits recorded before the body existed are dropped, because rebuild() reads the full count
  // anyway. Left pending, an insert of 20 rows would be applied by refresh() on top of the 20 just
  // built, and the count mismatch would then force another rebuild.
  source_.takeEdits();
  showHandles();
  rebuild();
  refresh();
}

// A linear search, done when asked, because inserts, removals and moves shift the rows;
// connectRowAt relies on it to find a row's current place.
int RecordListBody::indexOf(const QWidget* row) const {
  const QList<QWidget*>& all = rows();
  for (qsizetype i = 0; i < all.size(); ++i)
    if (all.at(i) == row) return int(i);
  return -1;
}

QWidget* RecordListBody::buildRow(int index) {
  // Counts every build, including rows made again by a rebuild, so ten builds of 50 rows reach the
  // limit too. Testing for equality connects the clean-up once.
  if (++rowsBuilt_ == kTrimAfterRows) giveBackHeapWhenDestroyed(this);
  // Without makeRow a plain widget stands in, so the number of rows still matches the source.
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
  // The index goes to makeRow as a record index, so the source must already hold the inserted
  // records.
  for (int i = first; i < first + count; ++i) built.append(buildRow(i));
  rows_->insert(first, built);
}

void RecordListBody::removeRows(int first, int count) {
  for (QWidget* row : rows_->take(first, count)) {
    // The row vanishes at once but is deleted later, since the change may have come from a signal
    // of that very row, whose handler must be able to finish.
    row->hide();
    row->deleteLater();
  }
}

void RecordListBody::replaceRows(int first, int count) {
  // Also stops at the last row, so an edit reaching past the rows on show does not run out of
  // range.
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
  // The source already holds the final state, so only a lone edit can be replayed: with two, the
  // rows built for the first would read records already shifted by the second.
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
      // The condition above rules this case out; it is listed to complete the switch.
      case ListEdit::Kind::reset:
        break;
    }
    // A change the rows cannot follow one by one: all of them again.
    if (rows().size() != source_.count()) rebuild();
  } else if (!edits.isEmpty() || rows().size() != source_.count()) {
    // Reached on a reset, on several edits, or when the counts differ without any edit. With no
    // edits and equal counts the rows stay untouched, as when just a loading flag changed.
    rebuild();
  }

  NotifierDefault& holder = source_.holder();
  stack_->showFor(holder.isLoading() || (options_.loadingWhile && options_.loadingWhile()),
                  holder.hasError(), source_.count() > 0);
  if (options_.aboveWithRowsOnly) {
    // Must follow showFor(), because it asks which page is now on top.
    const bool rowsShown = stack_->currentWidget() == scroll_;
    for (QWidget* widget : std::as_const(options_.above)) widget->setVisible(rowsShown);
  }
  loadingMore_->setLoading(options_.loadingMoreRow && holder.isLoadingMore());
  if (add_ != nullptr) {
    // The button is a sibling of the page stack, so it is raised to stay above it.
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
  // The button is placed by its distance from the right and bottom edges, so a new size calls for
  // placing it again.
  placeAddButton();
}

}  // namespace zunaro
