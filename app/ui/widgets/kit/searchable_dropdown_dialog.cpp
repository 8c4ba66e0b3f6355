/*
 * Turns a query into a list of rows and a chosen row into an index for the owner. Each change of
 * the search text runs refresh, which filters the labels and rebuilds the rows, every row carrying
 * its index in the full label list. A click, an activation or Enter in the search field leads to
 * choose, which reads that index back, calls the owner and accepts. Row number and index part ways
 * as soon as a query hides an earlier label, so only the stored index leaves the dialog.
 */
#include "widgets/kit/searchable_dropdown_dialog.h"

#include "translations/translations.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace zunaro {

// Keeps positions instead of strings, so equal labels stay apart: "Ana", "Bruno", "Mariana" with
// the query "AN" give 0 and 2.
QList<int> SearchableDropdownDialog::filterItems(const QStringList& labels, const QString& query) {
  QList<int> out;
  const QString needle = query.toLower();
  for (int i = 0; i < labels.size(); ++i) {
    if (labels.at(i).toLower().contains(needle)) out.append(i);
  }
  return out;
}

SearchableDropdownDialog::SearchableDropdownDialog(Options options, QWidget* parent)
    : QDialog(parent), options_(std::move(options)) {
  const KitTheme& theme = KitTheme::current();
  setWindowTitle(options_.hint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, theme.surface);
  setPalette(pal);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(16);

  auto* title = new QHBoxLayout;
  title->addSpacing(20);
  auto* heading =
      AppTextStyle::labelTextExpandible(options_.hint, {.size = 18, .textAlign = Qt::AlignHCenter});
  title->addWidget(heading, 1);
  auto* close = new KitIconButton({.icon = KitPainting::icon(QStringLiteral("close")),
                                   .size = 20,
                                   .color = QColor::fromRgba(kit::kTextColor),
                                   .padding = 6,
                                   .tooltip = QString(),
                                   .onPressed = [this] { reject(); }},
                                  this);
  close->setObjectName(QStringLiteral("close"));
  close_ = close;
  title->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(title);

  auto* content = new QWidget(this);
  // The fixed size keeps the dialog from shrinking when a query leaves few rows.
  content->setFixedSize(500, 400);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  if (options_.showSearch) {
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(Translations::tr(QStringLiteral("digiteParaBuscar")));
    search_->setFont(KitPainting::font(16));
    search_->addAction(
        QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("search")), 20,
                                  QColor::fromRgba(kit::kTextColor), devicePixelRatioF())),
        QLineEdit::LeadingPosition);
    const int radius = static_cast<int>(std::lround(options_.radius));
    // On focus the border grows by 1 px and the padding shrinks by 1 px (1 + 9 = 2 + 8), so the
    // text does not jump.
    search_->setStyleSheet(
        QStringLiteral(
            "QLineEdit { border: 1px solid #232323; border-radius: %1px; padding: 9px 8px; "
            "color: #232323; background: white; }"
            "QLineEdit:focus { border: 2px solid #123456; padding: 8px 7px; }")
            .arg(radius));
    connect(search_, &QLineEdit::textChanged, this, &SearchableDropdownDialog::refresh);
    inner->addWidget(search_);
    inner->addSpacing(10);
  }
  stack_ = new QStackedWidget(content);
  list_ = new QListWidget(stack_);
  list_->setObjectName(QStringLiteral("items"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setFont(KitPainting::font(16));
  list_->setStyleSheet(
      QStringLiteral("QListWidget { color: #232323; background: transparent; outline: none; }"
                     "QListWidget::item { padding: 12px 8px; border-bottom: 1px solid #F2F2F2; }"
                     "QListWidget::item:hover { background: #F2F2F2; }"
                     // The row Enter chooses.
                     "QListWidget::item:selected { background: #F2F2F2; color: #232323; }"));
  list_->setCursor(Qt::PointingHandCursor);
  connect(list_, &QListWidget::itemClicked, this, &SearchableDropdownDialog::choose);
  // Covers the keyboard in the list itself. Where the platform also activates on a click, both
  // signals arrive and choose has to drop the second.
  connect(list_, &QListWidget::itemActivated, this, &SearchableDropdownDialog::choose);
  stack_->addWidget(list_);
  empty_ = AppTextStyle::normalText(Translations::tr(QStringLiteral("nenhumResultadoEncontrado")),
                                    {.textAlign = Qt::AlignHCenter});
  empty_->setObjectName(QStringLiteral("empty"));
  stack_->addWidget(empty_);
  inner->addWidget(stack_, 1);
  column->addWidget(content);
  // The empty field has sent no textChanged yet, and without a search field none will come, so the
  // first fill is made by hand. It needs list_, stack_ and empty_ to exist.
  refresh(QString());
  if (search_ != nullptr) {
    search_->installEventFilter(this);
    // currentItem() is null when nothing matches; choose ignores that and the dialog stays open.
    connect(search_, &QLineEdit::returnPressed, this, [this] { choose(list_->currentItem()); });
    search_->setFocus();
  } else {
    list_->setFocus();
  }
}

void SearchableDropdownDialog::choose(const QListWidgetItem* item) {
  // Once: a double click would choose again.
  if (item == nullptr || result() == QDialog::Accepted) return;
  const int index = item->data(Qt::UserRole).toInt();
  auto onChanged = options_.onChanged;
  // The owner hears of the choice before accept(), while the dialog is still open; reject() never
  // gets here.
  if (onChanged) onChanged(index);
  accept();
}

bool SearchableDropdownDialog::eventFilter(QObject* watched, QEvent* event) {
  // The search field hands Up and Down to the list.
  if (watched == search_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // sendEvent delivers at once and does not take the event over, so the one Qt passed in can
      // be handed on. Returning true then keeps the key from the line edit, while the focus stays
      // there for more typing.
      QCoreApplication::sendEvent(list_, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void SearchableDropdownDialog::refresh(const QString& query) {
  filtered_ = filterItems(options_.labels, query);
  // Deletes the old items, so no item pointer may be kept across a refresh.
  list_->clear();
  for (int index : filtered_) {
    // Giving the list as parent appends the row and makes the list its owner.
    auto* item = new QListWidgetItem(options_.labels.at(index), list_);
    item->setData(Qt::UserRole, index);
  }
  stack_->setCurrentWidget(filtered_.isEmpty() ? static_cast<QWidget*>(empty_) : list_);
  // Each refill selects the first match again, so Enter right after typing takes it.
  if (!filtered_.isEmpty()) list_->setCurrentRow(0);
}

// Returns at once, without waiting for a choice: the result comes through onChanged, and the
// pointer must not be used after the dialog has closed. A null parent gives a dialog with no owner
// window.
SearchableDropdownDialog* SearchableDropdownDialog::show(QWidget* parent, Options options) {
  auto* dialog = new SearchableDropdownDialog(std::move(options),
                                              parent != nullptr ? parent->window() : nullptr);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
