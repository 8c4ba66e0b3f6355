#include "widgets/additionals/additional_widget_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/list_categories_filter_widget_provider.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

constexpr int kPickerHeight = 700;
constexpr int kPickerWidth = 700;

QString additionalPickerText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

AdditionalCardListSelect::AdditionalCardListSelect(const Additional& additional, int index,
                                                   QWidget* parent)
    : QFrame(parent), additional_(additional), index_(index) {
  setObjectName(QStringLiteral("additionalCardListSelect"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);
  QLabel* icon = form::text(additional.category ? additional.category->icon : QString(), 22, 400,
                            QColor::fromRgba(0xFF232323), this);
  icon->setFixedWidth(34);
  icon->setAlignment(Qt::AlignCenter);
  row->addWidget(icon);
  QLabel* name = form::text(additional.name, 15, 500, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("additionalName"));
  row->addWidget(name, 1);
  QLabel* value = form::text(CurrencyInputMask::formatDouble(additional.value), 15, 600,
                             form::primaryColor(), this);
  value->setObjectName(QStringLiteral("additionalValue"));
  value->setWordWrap(false);
  row->addWidget(value);
  column->addLayout(row);
  column->addWidget(new AppDivider(this));
}

void AdditionalCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  Q_EMIT tapped(additional_, index_);
}

AdditionalWidgetSelect::AdditionalWidgetSelect(AdditionalWidgetSelectProvider* provider, Api* api,
                                               Feedback* feedback, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("additionalWidgetSelect"));
  provider_->setParent(this);
  setFixedHeight(kPickerHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(8);
  ToolbarModalOptions bar;
  bar.title = additionalPickerText("adicionais");
  column->addWidget(new ToolbarModal(bar, this));

  // The chips start with the limit's category selected; a change replaces
  // the limit.
  QPointer<AdditionalWidgetSelectProvider> holder(provider_);
  auto* chipsHolder = new ListCategoriesFilterWidgetProvider(
      api, feedback,
      [holder](const QList<Category>& chosen) {
        if (holder) holder->onCategoriesChanged(chosen);
      },
      provider_->chosenCategories());
  chips_ = new ListCategoriesFilterWidget(chipsHolder, this);
  column->addWidget(chips_);

  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = additionalPickerText("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);
  search_->setObjectName(QStringLiteral("additionalPickerSearch"));
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(16, 0, 16, 0);
  searchRow->addWidget(search_);
  column->addLayout(searchRow);

  // Not on RecordListBody: the picker's skeleton and its empty page
  // (EmptyPage) are not the body's kinds.
  PickerBodyOptions body = recordPickerBody(
      QStringLiteral("additionalPicker"), additionalPickerText("nenhum_adicional_toque_adicionar"),
      [this] { provider_->reload(); }, [this] { fireAndForget(provider_->openAdditionals()); },
      [this] { provider_->loadMore(); });
  body_ = new PickerBody(*provider_, std::move(body), this);
  column->addWidget(body_, 1);

  cancel_ = form::button(additionalPickerText("cancelar"), form::ButtonKind::outlined, this);
  cancel_->setObjectName(QStringLiteral("additionalPickerCancel"));
  cancel_->setMinimumHeight(42);
  connect(cancel_, &QPushButton::clicked, this, &AdditionalWidgetSelect::cancelRequested);
  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(16, 0, 16, 0);
  foot->addStretch(1);
  foot->addWidget(cancel_);
  column->addLayout(foot);

  holderLink_.follow(this, provider_, &AdditionalWidgetSelect::refresh);
}

QList<AdditionalCardListSelect*> AdditionalWidgetSelect::rows() const {
  return body_->rowsAs<AdditionalCardListSelect>();
}

QStackedWidget* AdditionalWidgetSelect::body() const {
  return body_;
}

EmptyPage* AdditionalWidgetSelect::emptyPage() const {
  return body_->emptyPage();
}

ErrorPage* AdditionalWidgetSelect::errorPage() const {
  return body_->errorPage();
}

void AdditionalWidgetSelect::refresh() {
  const QList<Additional>& items = provider_->items();
  body_->refresh(
      int(items.size()),
      [&items](QWidget* row, int i) {
        return static_cast<AdditionalCardListSelect*>(row)->additional().id == items.at(i).id;
      },
      [this, &items](int i) {
        auto* row = new AdditionalCardListSelect(items.at(i), i);
        connect(row, &AdditionalCardListSelect::tapped, this,
                [this](const Additional& additional, int) { provider_->onSelected(additional); });
        return row;
      });
}

KitDialog* AdditionalWidgetSelect::pick(QWidget* context, Api* api, Feedback* feedback,
                                        std::optional<Category> category,
                                        std::function<void(const QList<Additional>&)> onPick,
                                        std::unique_ptr<DebounceTimer> timer) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new AdditionalWidgetSelectProvider(api, feedback, std::move(category),
                                                      acceptAfter(dialogRef, std::move(onPick)),
                                                      std::move(timer));
  KitDialog* dialog = openPickerDialog(
      context, QStringLiteral("additionalPicker"), 520, kPickerWidth,
      [provider, api, feedback](KitDialog* dialog) {
        auto* picker = new AdditionalWidgetSelect(provider, api, feedback, dialog->card());
        QObject::connect(picker, &AdditionalWidgetSelect::cancelRequested, dialog,
                         &QDialog::reject);
        return picker;
      });
  *dialogRef = dialog;
  return dialog;
}

}  // namespace zunaro
