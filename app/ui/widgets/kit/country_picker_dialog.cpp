/*
 * Lets the user search a list of countries and choose one. Each change of the search text runs
 * refresh(), which rebuilds the rows from countries_. A click, an activated row or Enter in the
 * search field ends in choose(), which emits countryChosen and then accepts the dialog. opener()
 * wraps all this in a function that shows a new dialog through DialogService and finishes when
 * that is done.
 */
#include "widgets/kit/country_picker_dialog.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr QRgb kPickerTextColour = 0xFF232323;
constexpr int kPickerCodeRole = Qt::UserRole;
// The position in countries_, not the row: a search leaves rows out, so row 0 may stand for index
// 37. countries_ does not change after construction, which keeps the stored positions valid.
constexpr int kPickerIndexRole = Qt::UserRole + 1;

// A coroutine, so its parameters are taken by value: they live in its frame across the co_await,
// where references to a caller's temporaries could dangle.
QCoro::Task<void> showPicker(QString objectName, QList<CountryOption> countries,
                             std::function<void(const CountryOption&)> onPick) {
  auto* picker = new CountryPickerDialog(std::move(countries));
  picker->setObjectName(objectName);
  QObject::connect(picker, &CountryPickerDialog::countryChosen, picker,
                   [onPick = std::move(onPick)](const CountryOption& country) {
                     // Runs while the dialog is still open, since choose() emits before it
                     // accepts. An empty callback is allowed.
                     if (onPick) onPick(country);
                   });
  QCoro::Task<int> shown = DialogService::instance().show(picker);
  // Waits for the dialog's end and drops its result: a choice has already gone out through onPick,
  // and closing without one calls nothing.
  co_await std::move(shown);
}

}  // namespace

CountryPickerDialog::Picker CountryPickerDialog::opener(const QString& objectName) {
  // The name is copied into the function, which can be kept and called many times; each call
  // builds a new dialog from the countries it is given.
  return [objectName](QList<CountryOption> countries,
                      std::function<void(const CountryOption&)> onPick) {
    return showPicker(objectName, std::move(countries), std::move(onPick));
  };
}

CountryPickerDialog::CountryPickerDialog(QList<CountryOption> countries, QWidget* parent)
    : KitDialog(parent), countries_(std::move(countries)) {
  setObjectName(QStringLiteral("countryPicker"));
  setBarrierDismissible(true);
  card()->setFixedWidth(440);
  // The list gives way in a short window; the search and close stay.
  setPreferredCardHeight(480);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(20, 18, 20, 20);
  layout->setSpacing(10);

  auto* top = new QHBoxLayout();
  auto* title = new QLabel(Translations::tr(QStringLiteral("buscarPais")), card());
  title->setObjectName(QStringLiteral("title"));
  title->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: 600; color: #232323;"));
  top->addWidget(title, 1);
  auto* close = new QToolButton(card());
  close->setObjectName(QStringLiteral("close"));
  close->setIcon(kitIcon(KitIcon::Close, QColor::fromRgba(kPickerTextColour), 20));
  close->setAutoRaise(true);
  close->setToolTip(Translations::tr(QStringLiteral("fechar")));
  // Rejects without passing through choose(), so countryChosen is not emitted.
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  top->addWidget(close);
  layout->addLayout(top);

  search_ = new QLineEdit(card());
  search_->setObjectName(QStringLiteral("search"));
  search_->setPlaceholderText(Translations::tr(QStringLiteral("digiteNomePais")));
  search_->addAction(kitIcon(KitIcon::Search, QColor::fromRgba(0xFF757575), 18),
                     QLineEdit::LeadingPosition);
  search_->setClearButtonEnabled(true);
  search_->setMinimumHeight(42);
  // The focus ring is the brand's, following its changes.
  KitTheme::setStyleSheet(
      search_,
      QStringLiteral(
          "QLineEdit { background: #F2F2F2; border: 1px solid #E0E0E0; border-radius: 10px;"
          " padding: 0 8px; font-size: 11pt; color: #232323; }"
          "QLineEdit:focus { border-color: @primary; }"));
  layout->addWidget(search_);

  list_ = new QListWidget(card());
  list_->setObjectName(QStringLiteral("countries"));
  list_->setFrameShape(QFrame::NoFrame);
  // Lets the view measure one row and use that size for the others, which keeps a long list quick
  // to lay out. It holds only while all rows have the same height.
  list_->setUniformItemSizes(true);
  KitTheme::setStyleSheet(
      list_,
      QStringLiteral(
          "QListWidget { background: white; font-size: 11pt; color: #232323; outline: none; }"
          "QListWidget::item { padding: 9px 6px; border-bottom: 1px solid #EEEEEE; }"
          "QListWidget::item:hover { background: #F5F5F5; }"
          "QListWidget::item:selected { background: @l902; color: #232323; }"));
  layout->addWidget(list_, 1);

  empty_ = new QLabel(Translations::tr(QStringLiteral("nenhumResultadoEncontrado")), card());
  empty_->setObjectName(QStringLiteral("empty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setStyleSheet(QStringLiteral("color: #757575; font-size: 11pt;"));
  // Has the same stretch as the list. refresh() shows just one of the two, so the message takes
  // over the list's room and the search field stays where it is.
  layout->addWidget(empty_, 1);

  connect(search_, &QLineEdit::textChanged, this, &CountryPickerDialog::refresh);
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { choose(item->data(kPickerIndexRole).toInt()); });
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { choose(item->data(kPickerIndexRole).toInt()); });
  // Enter in the search field takes the first country listed.
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    if (list_->count() > 0) choose(list_->item(0)->data(kPickerIndexRole).toInt());
  });
  // textChanged has not fired yet, so the first filling is done by hand. It also settles whether
  // the list or the empty message shows.
  refresh({});
  search_->setFocus();
}

// Reads the rows themselves, so the result follows the current search and its order.
QStringList CountryPickerDialog::shownCodes() const {
  QStringList codes;
  for (int row = 0; row < list_->count(); ++row) {
    codes.append(list_->item(row)->data(kPickerCodeRole).toString());
  }
  return codes;
}

void CountryPickerDialog::refresh(const QString& query) {
  list_->clear();
  for (int index : CountryCatalog::search(countries_, query)) {
    const CountryOption& country = countries_.at(index);
    // Giving the list as parent appends the item and hands it over; the clear() above deletes the
    // items of the search before.
    auto* item = new QListWidgetItem(CountryCatalog::label(country), list_);
    item->setData(kPickerCodeRole, country.code);
    item->setData(kPickerIndexRole, index);
  }
  const bool none = list_->count() == 0;
  list_->setVisible(!none);
  empty_->setVisible(none);
}

void CountryPickerDialog::choose(int index) {
  // Guards the at() below: with 5 countries, indexes 0 to 4 pass, while -1 and 5 do nothing and
  // leave the dialog open.
  if (index < 0 || index >= countries_.size()) return;
  Q_EMIT countryChosen(countries_.at(index));
  accept();
}

}  // namespace zunaro
