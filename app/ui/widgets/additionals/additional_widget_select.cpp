/*
 * Lets the user pick one add-on from a list narrowed by category chips and a search field. Chips,
 * search text, reloads and requests for more all go to the provider, and refresh draws its items
 * as rows. A tap on a row goes back to the provider, which was given the opener's callback wrapped
 * so that the dialog closes afterwards. The widget itself only signals a cancel, which the dialog
 * turns into a reject.
 */
#include "widgets/additionals/additional_widget_select.h"

#include <QHBoxLayout>
#include <QLabel>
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
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/form_parts.h"
#include "widgets/kit/kit_text.h"

namespace zunaro {
namespace {

namespace form = form_parts;

constexpr int kPickerWidth = 700;

}  // namespace

// The row keeps its own copy of the add-on, so it does not follow later changes to the provider's
// list. Without a category the base gets an empty icon name.
AdditionalCardListSelect::AdditionalCardListSelect(const Additional& additional, int index,
                                                   QWidget* parent)
    : CatalogPickerRow(additional.id, additional.category ? additional.category->icon : QString(),
                       22, 34, additional.name, parent),
      additional_(additional),
      index_(index) {
  setObjectName(QStringLiteral("additionalCardListSelect"));
  nameLabel()->setObjectName(QStringLiteral("additionalName"));
  // The price is formatted once, from the add-on as it is when the row is built, and is kept on a
  // single line.
  auto* value = new KitText(
      CurrencyInputMask::formatDouble(additional.value),
      {.style = {.size = 15, .weight = 600}, .wrap = false, .themeColor = KitThemeColor::primary()},
      this);
  value->setObjectName(QStringLiteral("additionalValue"));
  value->setWordWrap(false);
  line()->addWidget(value);
}

// The parts are added from top to bottom: title bar, chips, search, body, cancel. The API and
// feedback are used here only for the chips.
AdditionalWidgetSelect::AdditionalWidgetSelect(AdditionalWidgetSelectProvider* provider, Api* api,
                                               Feedback* feedback, QWidget* parent)
    : CatalogPicker(provider, QStringLiteral("additionalWidgetSelect"), 12, parent),
      provider_(provider) {
  addBar({.title = Translations::tr("adicionais")});
  QVBoxLayout* column = this->column();

  // The chips start with the limit's category selected; a change replaces
  // the limit.
  QPointer<AdditionalWidgetSelectProvider> holder(provider_);
  // The chips' callback holds the provider through a QPointer, so a change reported after the
  // provider is gone does nothing.
  auto* chipsHolder = new ListCategoriesFilterWidgetProvider(
      api, feedback,
      [holder](const QList<Category>& chosen) {
        if (holder) holder->onCategoriesChanged(chosen);
      },
      provider_->chosenCategories());
  chips_ = new ListCategoriesFilterWidget(chipsHolder, this);
  column->addWidget(chips_);

  // The search provider starts with empty text and is a child of the picker. With the button
  // hidden, changes of the text are what drives the search.
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = Translations::tr("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);
  search_->setObjectName(QStringLiteral("additionalPickerSearch"));
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(16, 0, 16, 0);
  searchRow->addWidget(search_);
  column->addLayout(searchRow);

  // The callbacks reload the list, open the add-on list from the empty page and ask for more
  // items. They go straight to the provider, and the rows change only through refresh.
  addBody(recordPickerBody(
      QStringLiteral("additionalPicker"), Translations::tr("nenhum_adicional_toque_adicionar"),
      [this] { provider_->reload(); }, [this] { fireAndForget(provider_->openAdditionals()); },
      [this] { provider_->loadMore(); }));

  // The pickers' cancel, as the product picker has it.
  AlertButtons::Options buttons;
  // The confirm button is hidden because tapping a row is already the choice.
  buttons.onCancel = [this] { Q_EMIT cancelRequested(); };
  buttons.hideConfirm = true;
  auto* foot = new AlertButtons(buttons, this);
  cancel_ = foot->cancelButton();
  cancel_->setObjectName(QStringLiteral("additionalPickerCancel"));
  column->addWidget(foot);

  // Follows the provider only after the body has been added, since refresh puts rows into it.
  holderLink_.follow(this, provider_, &AdditionalWidgetSelect::refresh);
}

QList<AdditionalCardListSelect*> AdditionalWidgetSelect::rows() const {
  return body_->rowsAs<AdditionalCardListSelect>();
}

void AdditionalWidgetSelect::refresh() {
  // A reference to the provider's own list, which both callbacks below read. It must not change
  // while showRows is running, and the callbacks must not be kept after it.
  const QList<Additional>& items = provider_->items();
  showRows(
      int(items.size()), [&items](int i) { return items.at(i).id; },
      [this, &items](int i) {
        auto* row = new AdditionalCardListSelect(items.at(i), i);
        // The row also reports its index, which is dropped here: the provider needs only the
        // add-on itself.
        connect(row, &AdditionalCardListSelect::tapped, this,
                [this](const Additional& additional, int) { provider_->onSelected(additional); });
        return row;
      });
}

KitDialog* AdditionalWidgetSelect::pick(QWidget* context, Api* api, Feedback* feedback,
                                        std::optional<Category> category,
                                        std::function<void(const QList<Additional>&)> onPick,
                                        std::unique_ptr<DebounceTimer> timer) {
  // The provider needs its pick callback before the dialog exists, because the dialog's content is
  // built from the provider. The callback therefore shares this empty slot, which is filled once
  // openPickerDialog has returned. The QPointer inside turns null if the dialog is destroyed.
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new AdditionalWidgetSelectProvider(api, feedback, std::move(category),
                                                      acceptAfter(dialogRef, std::move(onPick)),
                                                      std::move(timer));
  // The builder copies the pointers and receives the dialog as an argument, so it does not depend
  // on the slot, which is still empty at that point.
  KitDialog* dialog = openPickerDialog(
      context, QStringLiteral("additionalPicker"), 520, kPickerWidth,
      [provider, api, feedback](KitDialog* dialog) {
        auto* picker = new AdditionalWidgetSelect(provider, api, feedback, dialog->card());
        // Cancelling rejects the dialog directly and does not go through the provider, so onPick
        // is not called.
        QObject::connect(picker, &AdditionalWidgetSelect::cancelRequested, dialog,
                         &QDialog::reject);
        return picker;
      });
  *dialogRef = dialog;
  return dialog;
}

}  // namespace zunaro
