#include "widgets/kit/record_list_body.h"

#include <QLabel>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "provider/record_list_provider.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {

RecordListBody::RecordListBody(RecordListSource& source, RecordListBodyOptions options,
                               QWidget* parent)
    : QWidget(parent), source_(source), options_(std::move(options)) {
  setObjectName(QStringLiteral("recordListBody"));
  auto* centre = new QHBoxLayout(this);
  centre->setContentsMargins(16, 12, 16, 12);
  stack_ = new QStackedWidget(this);
  stack_->setMaximumWidth(options_.maxWidth);
  centre->addWidget(stack_);

  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = options_.skeletonRows;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);

  ErrorPageOptions errorOptions;
  errorOptions.message = options_.errorMessage;
  errorOptions.buttonText = options_.errorButton;
  errorOptions.onPressed = [this] { source_.reload(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("listError"));

  ErrorPageOptions emptyOptions;
  emptyOptions.message = options_.emptyMessage;
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.maxWidth = options_.emptyMaxWidth;
  if (options_.onAdd) {
    emptyOptions.onPressed = options_.onAdd;
    emptyOptions.buttonText = options_.emptyButton;
    emptyOptions.buttonIcon = KitIcon::Add;
  }
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("listEmpty"));

  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("listScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 88);
  contentColumn->setSpacing(0);
  auto* rowsHolder = new QWidget;
  rowsLayout_ = new QVBoxLayout(rowsHolder);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(options_.rowSpacing);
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
    contentColumn->addWidget(rowsHolder);
  }
  loadingMore_ = new LoadingMore(false, content);
  contentColumn->addWidget(loadingMore_);
  contentColumn->addStretch(1);
  scroll_->setWidget(content);

  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll_);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), &source_.holder(), [this] { source_.loadMore(); }, this);
  if (options_.pullToRefresh) new PullToRefresh(scroll_, [this] { source_.reload(); });

  if (options_.onAdd) {
    add_ = payment_form::button(QString(), payment_form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addRecord"));
    add_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("add")), 28, Qt::white,
                                            devicePixelRatioF())));
    add_->setIconSize(QSize(28, 28));
    add_->setToolTip(options_.addTooltip);
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() + QStringLiteral("QPushButton{border-radius:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] {
      if (options_.onAdd) options_.onAdd();
    });
  }

  connect(&source_.holder(), &NotifierDefault::changed, this, &RecordListBody::refresh);
  source_.takeEdits();
  rebuild();
  refresh();
}

int RecordListBody::indexOf(const QWidget* row) const {
  for (qsizetype i = 0; i < rows_.size(); ++i)
    if (rows_.at(i) == row) return int(i);
  return -1;
}

QWidget* RecordListBody::buildRow(int index) {
  ++rowsBuilt_;
  QWidget* row = options_.makeRow ? options_.makeRow(index) : new QWidget;
  return row;
}

void RecordListBody::rebuild() {
  removeRows(0, int(rows_.size()));
  insertRows(0, source_.count());
}

void RecordListBody::insertRows(int first, int count) {
  for (int i = first; i < first + count; ++i) {
    QWidget* row = buildRow(i);
    rowsLayout_->insertWidget(i, row);
    rows_.insert(i, row);
  }
}

void RecordListBody::removeRows(int first, int count) {
  for (int i = 0; i < count && first < rows_.size(); ++i) {
    QWidget* row = rows_.takeAt(first);
    rowsLayout_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
}

void RecordListBody::refresh() {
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
        removeRows(edit.first, edit.count);
        insertRows(edit.first, edit.count);
        break;
      case ListEdit::Kind::reset:
        break;
    }
    // A change the rows cannot follow one by one: all of them again.
    if (rows_.size() != source_.count()) rebuild();
  } else if (!edits.isEmpty() || rows_.size() != source_.count()) {
    rebuild();
  }

  NotifierDefault& holder = source_.holder();
  if (holder.isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (holder.hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (source_.count() > 0) {
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(empty_);
  }
  loadingMore_->setLoading(holder.isLoadingMore());
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void RecordListBody::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void RecordListBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
