/*
 * Builds the form for editing one order line and the sheet around it. The session's permissions
 * decide which inputs exist, and the inputs work directly on the provider's controllers and focus
 * nodes, so typed text needs no copying. In the other direction, refresh carries errors, the
 * launch date and the loading state from the provider to the widgets. The provider is given a
 * callback that passes the edited copy to the opener and closes the sheet when the answer is true.
 */
#include "widgets/order_editing/change_order_item_amount_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "provider/change_order_item_amount_widget_provider.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/order_money/order_money_parts.h"

namespace zunaro {
namespace {

// Puts a translated caption above the field. The field moves from its first parent into the
// returned block, which owns it from then on, while the caller's pointer to it stays valid.
QWidget* labelled(const char* key, QWidget* field, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(order_line::label(Translations::tr(QString::fromUtf8(key)), 15, 600,
                                      QColor::fromRgba(0xFF232323), block));
  field->setParent(block);
  column->addWidget(field);
  return block;
}

// Hands the copy to the opener and closes the sheet when the opener says so.
QCoro::Task<void> handOnAndClose(QPointer<QWidget> sheet,
                                 ChangeOrderItemAmountWidget::OnSave onSave, OrderItem item) {
  // Without a callback nothing is saved and the sheet stays open. The parameters are taken by
  // value so that they live in the coroutine's frame until the save ends, including the callable
  // whose task is awaited.
  if (!onSave) co_return;
  QCoro::Task<bool> saving = onSave(std::move(item));
  const bool done = co_await std::move(saving);
  // The dialog may be destroyed while the save is pending. The QPointer is then null and there is
  // nothing left to close.
  if (done && sheet) sheet->close();
}

}  // namespace

ChangeOrderItemAmountWidget::ChangeOrderItemAmountWidget(
    ChangeOrderItemAmountWidgetProvider* provider, QWidget* parent)
    : HolderView(provider, "changeOrderItemAmount", parent) {
  const OrderLineSession& session = provider_->session();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  // Guards the callbacks of the date field and the save button: they do nothing once this widget
  // is gone.
  QPointer<ChangeOrderItemAmountWidget> self(this);

  // Without this permission description_ and quantity_ stay null, and refresh passes them on as
  // null.
  if (session.editOrderItem) {
    InputApp::Options description;
    description.controller = &provider_->description().controller;
    description.focusNode = &provider_->description().focus;
    description.keyboardType = InputApp::KeyboardType::name;
    description.textInputAction = InputApp::TextInputAction::next;
    // The quantity field depends on the same permission, so the focus has a field to go to.
    description.onSubmitted = [this](const QString&) {
      provider_->quantity().focus.requestFocus();
    };
    description_ = new InputApp(description, this);
    description_->setObjectName(QStringLiteral("description"));
    layout->addWidget(labelled("descricao", description_, this));
  }

  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  if (session.editOrderItem) {
    InputApp::Options quantity;
    quantity.controller = &provider_->quantity().controller;
    quantity.focusNode = &provider_->quantity().focus;
    quantity.keyboardType = InputApp::KeyboardType::number;
    quantity.textInputAction = InputApp::TextInputAction::next;
    // The check gets the whole text as it would be after the edit, not just the typed character.
    quantity.inputFormatters.append([](const QString&, const QString& after) {
      return ChangeOrderItemAmountWidgetProvider::quantityAccepted(after);
    });
    quantity.refusedInputError = InputApp::numberRefusal();
    quantity.onSubmitted = [this](const QString&) {
      // Read when the user submits, not when the lambda is made: value_ is still null at this
      // point and is only set further down, if the price may be changed.
      if (value_) {
        provider_->value().focus.requestFocus();
      } else {
        provider_->observations().focus.requestFocus();
      }
    };
    quantity_ = new InputApp(quantity, this);
    quantity_->setObjectName(QStringLiteral("quantity"));
    row->addWidget(labelled("quantidade", quantity_, this), 1, Qt::AlignTop);
  }
  if (session.changeOrderItemPrice) {
    InputApp::Options value;
    value.controller = &provider_->value().controller;
    value.focusNode = &provider_->value().focus;
    value.keyboardType = InputApp::KeyboardType::number;
    value.textInputAction = InputApp::TextInputAction::next;
    value.hint = Translations::tr("placeholder_valor")
                     .replace(QLatin1Char('#'), CurrencyInputMask::getCurrencySymbol());
    // Shared, so that copies of the formatter keep working on one mask that outlives this
    // constructor.
    auto mask = std::make_shared<CurrencyInputMask>();
    value.inputFormatters.append([mask](const QString& before, const QString& after) {
      // The formatter receives no caret position, so both texts are given to the mask with the
      // caret at their end. For a text of four characters that is position 4. Only the resulting
      // text is used.
      return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
    });
    value.onSubmitted = [this](const QString&) { provider_->observations().focus.requestFocus(); };
    value_ = new InputApp(value, this);
    value_->setObjectName(QStringLiteral("value"));
    row->addWidget(labelled("valor", value_, this), 1, Qt::AlignTop);
  }
  // The row is empty when the session allows neither editing the item nor its price. It has no
  // owner until addLayout takes it, so in that case it has to be deleted by hand.
  if (row->count() > 0) {
    layout->addLayout(row);
  } else {
    delete row;
  }

  InputApp::Options observations;
  observations.controller = &provider_->observations().controller;
  observations.focusNode = &provider_->observations().focus;
  observations.keyboardType = InputApp::KeyboardType::multiline;
  observations.textCapitalization = InputApp::TextCapitalization::sentences;
  observations.textInputAction = InputApp::TextInputAction::done;
  observations.minLines = 2;
  observations.maxLines = 3;
  observations_ = new InputApp(observations, this);
  observations_->setObjectName(QStringLiteral("observations"));
  layout->addWidget(labelled("observacoes", observations_, this));

  RetroactiveDatePickerField::Options launch;
  launch.label = Translations::tr("data_do_lancamento");
  launch.description = Translations::tr("data_do_lancamento_descricao");
  launch.value = provider_->launchDate();
  launch.takeSession(session);
  launch.onChanged = [self](QDateTime value) {
    if (self) self->provider_->setLaunchDate(std::move(value));
  };
  launchDate_ = new RetroactiveDatePickerField(launch, this);
  layout->addWidget(launchDate_);

  ButtonApp::Options save;
  save.text = Translations::tr("salvar");
  save.icon = KitPainting::icon(QStringLiteral("save"));
  save.iconSize = 22;
  save.onPressed = [self] {
    // save() is a coroutine and the button's handler cannot await it, so it is started and left to
    // run. Its progress shows through isLoading in refresh.
    if (self) fireAndForget(self->provider_->save());
  };
  save_ = new ButtonApp(save, this);
  save_->setObjectName(QStringLiteral("save"));
  layout->addWidget(save_);

  // Has to stay after the widgets are made, because refresh uses launchDate_ without a null check.
  holderLink_.follow(this, provider_.data(), &ChangeOrderItemAmountWidget::refresh);
}

// Typed text is left out, as the inputs share their controllers with the provider.
void ChangeOrderItemAmountWidget::refresh() {
  order_money::showError(description_, provider_->description().error);
  order_money::showError(quantity_, provider_->quantity().error);
  order_money::showError(value_, provider_->value().error);
  launchDate_->setValue(provider_->launchDate());
  order_money::showLoading(save_, provider_->isLoading());
}

BottomSheetDialog* ChangeOrderItemAmountWidget::openSheet(QWidget* context, OrderItem item,
                                                          OnSave onSave, OrderLineSession session) {
  // The callback needs the dialog, but the dialog needs the content, which needs the provider that
  // holds the callback. This shared pointer breaks the circle: it starts out null, is filled once
  // the dialog exists, and is read only when a save runs.
  auto sheet = std::make_shared<QPointer<QWidget>>();
  auto* provider = new ChangeOrderItemAmountWidgetProvider(
      std::move(item),
      [sheet, onSave](OrderItem copy) { return handOnAndClose(*sheet, onSave, std::move(copy)); },
      std::move(session));
  auto* content = new ChangeOrderItemAmountWidget(provider);
  BottomSheetOptions options;
  // "salvar" stays in view under the fields when a short window scrolls them.
  options.footer = content->saveButton();
  options.cancelable = false;
  options.icon = KitIcon::Layers;
  BottomSheetDialog* dialog = DynamicBottomSheet::bottomSheet(
      content, context, Translations::tr("alterar_informacoes"), options);
  *sheet = dialog;
  return dialog;
}

}  // namespace zunaro
