/*
 * Builds the stacked pages of a paged picker and keeps its list rows in step with the records. The
 * constructor makes the pages once; after that the holder's loading and error flags, with whether
 * there are records, decide which one shows. The three ways to update rows differ in how much they
 * keep, but all end in appendRows(), which fills up from the rows still in rows_ to the wanted
 * count. Rows are made and compared by the caller's functions, so nothing here knows what a record
 * is. The last two functions prepare the options and the dialog for such a picker.
 */
#include "widgets/kit/picker_pages.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "provider/notifier_default.h"
#include "translations/translations.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"

namespace zunaro {

namespace {

// A skeleton of `rows` one-line rows, each `aspect` times as wide as high,
// over a stretch; inside `margins` (none: the layout's own).
QWidget* addPickerSkeleton(QStackedWidget* stack, int rows, double aspect,
                           std::optional<QMargins> margins) {
  auto* page = new QWidget(stack);
  auto* layout = new QVBoxLayout(page);
  if (margins) layout->setContentsMargins(*margins);
  DefaultSkeletonOptions skeleton;
  skeleton.itemCount = rows;
  skeleton.childAspectRatio = aspect;
  skeleton.lines = 1;
  layout->addWidget(new DefaultSkeleton(skeleton, page));
  layout->addStretch(1);
  stack->addWidget(page);
  return page;
}

ErrorPage* addErrorPage(QStackedWidget* stack, const QString& message, std::function<void()> retry,
                        const QString& objectName) {
  ErrorPageOptions error;
  error.message = message;
  error.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
  error.onPressed = std::move(retry);
  auto* page = new ErrorPage(error, stack);
  page->setObjectName(objectName);
  stack->addWidget(page);
  return page;
}

ErrorPage* addPickerError(QStackedWidget* stack, std::function<void()> retry,
                          const QString& objectName) {
  return addErrorPage(stack,
                      Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente")),
                      std::move(retry), objectName);
}

EmptyPage* addPickerEmpty(QStackedWidget* stack, EmptyPageOptions options,
                          const QString& objectName) {
  auto* page = new EmptyPage(std::move(options), stack);
  page->setObjectName(objectName);
  stack->addWidget(page);
  return page;
}

}  // namespace

// The holder is kept by reference and must outlive this body. The options are taken by value and
// emptied piece by piece as the pages are built.
PickerBody::PickerBody(NotifierDefault& holder, PickerBodyOptions options, QWidget* parent)
    : ListPages(parent), holder_(holder) {
  QWidget* skeleton = options.loading;
  if (skeleton == nullptr) {
    skeleton = addPickerSkeleton(this, options.skeletonRows, options.skeletonAspect,
                                 options.skeletonMargins);
  } else {
    // addWidget() makes the stack the parent, so a loading page handed in is owned here from now
    // on. The skeleton made above has already added itself.
    addWidget(skeleton);
  }
  ErrorPage* error =
      options.errorMessage.isEmpty()
          ? addPickerError(this, std::move(options.retry), options.errorName)
          : addErrorPage(this, options.errorMessage, std::move(options.retry), options.errorName);
  QWidget* emptyShown = nullptr;
  // empty_ stays null on this branch, so emptyPage() has to be checked by callers that set
  // emptyError.
  if (options.emptyError) {
    auto* page = new ErrorPage(std::move(*options.emptyError), this);
    page->setObjectName(options.emptyName);
    addWidget(page);
    emptyShown = page;
  } else {
    empty_ = addPickerEmpty(this, std::move(options.empty), options.emptyName);
    emptyShown = empty_;
  }
  // Reads only names, margins and spacings, none of which were moved from above. It also creates
  // scroll_, which the ScrollLoadMore below needs.
  addListPage(options);
  setPages(skeleton, error, emptyShown, listPage_);
  new ScrollLoadMore(scroll_->verticalScrollBar(), &holder_, std::move(options.loadMore), this);
}

void PickerBody::addListPage(const PickerBodyOptions& options) {
  listPage_ = new QWidget(this);
  listLayout_ = new QVBoxLayout(listPage_);
  listLayout_->setContentsMargins(options.listMargins);
  listLayout_->setSpacing(options.listSpacing);
  scroll_ = new QScrollArea(listPage_);
  scroll_->setObjectName(options.listName);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* rowsHost = new QWidget(scroll_);
  rowsLayout_ = new QVBoxLayout(rowsHost);
  rowsLayout_->setContentsMargins(options.rowMargins);
  rowsLayout_->setSpacing(options.rowSpacing);
  loadingMore_ = new LoadingMore(false, rowsHost);
  // This widget and the stretch must remain the last two items of the layout: appendRows() finds
  // its place by counting back over them.
  rowsLayout_->addWidget(loadingMore_);
  rowsLayout_->addStretch(1);
  scroll_->setWidget(rowsHost);
  listLayout_->addWidget(scroll_, 1);
  addWidget(listPage_);
}

void PickerBody::showState(bool hasRecords) {
  showFor(holder_.isLoading(), holder_.hasError(), hasRecords);
}

void PickerBody::remakeRows(int count, const std::function<QWidget*(int index)>& make) {
  // Emptying rows_ first makes appendRows() start at index 0. The page shown is not changed here;
  // that takes showState().
  dropRows(0);
  appendRows(count, make);
}

void PickerBody::refresh(int count, const std::function<bool(QWidget* row, int index)>& matches,
                         const std::function<QWidget*(int index)>& make) {
  showState(count > 0);
  // Fewer records than rows counts as a mismatch. With 20 rows shown and 40 records, 20 matches
  // keep them all and make() runs for 20 to 39; with 18 records every row is dropped and 18 are
  // made.
  bool same = rows_.size() <= count;
  for (int i = 0; same && i < rows_.size(); ++i) same = matches(rows_.at(i), i);
  if (!same) dropRows(0);
  appendRows(count, make);
}

void PickerBody::refreshEach(int count, const std::function<bool(QWidget* row, int index)>& matches,
                             const std::function<QWidget*(int index)>& make) {
  showState(count > 0);
  // Trimming first means each row left has a record at its index, so matches() and make() are not
  // asked about a place past the end.
  dropRows(count);
  for (int i = 0; i < rows_.size(); ++i) {
    if (matches(rows_.at(i), i)) continue;
    QWidget* made = make(i);
    // The old row goes later: it may be the one whose tap led here.
    QWidget* old = rows_.at(i);
    // replaceWidget() hands back the old layout item, which is the caller's to delete; the old
    // widget itself is left alive and, out of the layout, would still be painted if it were not
    // hidden.
    delete rowsLayout_->replaceWidget(old, made);
    old->hide();
    old->deleteLater();
    rows_[i] = made;
  }
  appendRows(count, make);
}

// Deletion is deferred, so a row may be dropped from within its own signal. Until then the hidden
// rows keep their items in rowsLayout_ but take no space.
void PickerBody::dropRows(int from) {
  for (int i = from; i < rows_.size(); ++i) {
    rows_.at(i)->hide();
    rows_.at(i)->deleteLater();
  }
  // Without the check, resize() would lengthen the list with null rows whenever `from` is past its
  // end, as when refreshEach() is given more records than there are rows.
  if (from < rows_.size()) rows_.resize(from);
}

void PickerBody::appendRows(int count, const std::function<QWidget*(int index)>& make) {
  // With 3 rows the layout counts 5 items, so the next goes in at index 3. Dropped rows not yet
  // deleted still count, but they stand before the new ones and leave the order right.
  for (int i = int(rows_.size()); i < count; ++i) {
    QWidget* row = make(i);
    // Over "loading more" and the stretch.
    rowsLayout_->insertWidget(rowsLayout_->count() - 2, row);
    rows_.append(row);
  }
  // Set even when no row was added, so the indicator follows the holder on every update.
  loadingMore_->setLoading(holder_.isLoadingMore());
}

PickerBodyOptions recordPickerBody(const QString& prefix, QString emptyMessage,
                                   std::function<void()> retry, std::function<void()> add,
                                   std::function<void()> loadMore) {
  PickerBodyOptions body;
  // The same 16 at the sides as rowMargins below, so the skeleton lines up with the rows that
  // replace it.
  body.skeletonMargins = QMargins(16, 8, 16, 8);
  body.errorName = prefix + QStringLiteral("Error");
  body.retry = std::move(retry);
  body.empty.message = std::move(emptyMessage);
  body.empty.icon = KitIcon::Inbox;
  body.empty.buttonText = Translations::tr(QStringLiteral("adicionar_item"));
  body.empty.buttonIcon = KitIcon::Add;
  body.empty.onPressed = std::move(add);
  body.emptyName = prefix + QStringLiteral("Empty");
  body.listName = prefix + QStringLiteral("List");
  body.rowMargins = QMargins(16, 0, 16, 0);
  body.rowSpacing = 0;
  body.loadMore = std::move(loadMore);
  return body;
}

KitDialog* openPickerDialog(QWidget* context, const QString& name, int minWidth, int maxWidth,
                            const std::function<QWidget*(KitDialog* dialog)>& make) {
  KitDialogOptions options;
  options.objectName = name;
  options.minWidth = minWidth;
  options.maxWidth = maxWidth;
  return openKitDialog(context, options, make);
}

}  // namespace zunaro
