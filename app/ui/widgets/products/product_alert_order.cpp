/*
 * Shows the product sort orders as chips in a small dialog and hands the chosen one to the caller.
 * A tapped chip only tells the provider, and refresh() marks the chip that matches the provider's
 * order. The select button asks the provider to save, and the callback that open() gave it passes
 * the order on and closes the dialog. Chips are known by index and orders by wire name, with
 * wires_ translating between the two.
 */
#include "widgets/products/product_alert_order.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/enum/order_by_enum.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_choice_row.h"

namespace zunaro {

ProductAlertOrder::ProductAlertOrder(ProductAlertOrderProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productAlertOrder"));
  // The provider is deleted together with the widget, so the lambdas below can use it through
  // this; it must not be null.
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 16, 20);
  column->setSpacing(10);

  // The title centred over the whole width: a spacer as wide as the close
  // button balances it.
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  auto* close = new KitIconButton({.icon = KitPainting::icon(QStringLiteral("close")),
                                   .size = 20,
                                   .color = QColor::fromRgba(kit::kTextColor),
                                   .padding = 6,
                                   .tooltip = QString(),
                                   .onPressed = [this] { Q_EMIT closeRequested(); }},
                                  this);
  close->setObjectName(QStringLiteral("close"));
  header->addSpacing(close->sizeHint().width());
  auto* title = new QLabel(Translations::tr(QStringLiteral("definir_ordenacao")), this);
  title->setObjectName(QStringLiteral("title"));
  title->setFont(kit::font(18, 700));
  title->setAlignment(Qt::AlignCenter);
  header->addWidget(title, 1);
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* instruction =
      new QLabel(Translations::tr(QStringLiteral("instrucoes_ordenacao_produtos")), this);
  instruction->setObjectName(QStringLiteral("instruction"));
  instruction->setWordWrap(true);
  instruction->setFont(kit::font(14, 400));
  column->addWidget(instruction);

  // The same chip choice as the reports' filters; the holder keeps the
  // chosen order and marks it back through refresh().
  QStringList labels;
  // Both lists are filled in the same pass, so index i means the same order in the chips and in
  // wires_; a sort or filter on just one of them would save the wrong order.
  for (const auto& entry : products::kOrderByEnumTable) {
    labels << products::nameText(entry.value);
    wires_ << products::toWire(entry.value);
  }
  choices_ = new ReportChoiceRow(
      labels,
      [this](int index) {
        if (index >= 0 && index < wires_.size()) provider_->setSelectedOrder(wires_.at(index));
      },
      this);
  choices_->setObjectName(QStringLiteral("orderChoices"));
  for (int i = 0; i < choices_->options().size(); ++i) {
    choices_->options().at(i)->setObjectName(QStringLiteral("order_") + wires_.at(i));
  }
  column->addWidget(choices_);

  ButtonApp::Options select;
  select.text = Translations::tr(QStringLiteral("selecionar"));
  select.onPressed = [this] { provider_->saveOrderBy(); };
  auto* selectButton = new ButtonApp(select, this);
  selectButton->setObjectName(QStringLiteral("selectOrder"));
  column->addSpacing(6);
  column->addWidget(selectButton);

  // Linked last because refresh() uses choices_ and wires_, which have to be complete by then.
  holderLink_.follow(this, provider_, &ProductAlertOrder::refresh);
}

void ProductAlertOrder::refresh() {
  // An order that matches no chip gives -1 here.
  choices_->setChosen(int(wires_.indexOf(provider_->selectedOrder())));
}

QDialog* ProductAlertOrder::open(QWidget* context, PreferencesStore* store, Feedback* feedback,
                                 std::function<void(const QString&)> onSave) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productOrderDialog"));
  dialog->setBarrierDismissible(true);
  dialog->card()->setFixedWidth(400);
  // Made before the provider, whose save callback needs a way to close the dialog. It turns null
  // if the dialog is deleted first, so neither callback touches a dead one.
  QPointer<KitDialog> guard(dialog);
  auto* provider =
      new ProductAlertOrderProvider(store, feedback, [guard, onSave](const QString& orderBy) {
        // The caller hears of the order before the dialog closes, so onSave runs while it is still
        // open.
        if (onSave) onSave(orderBy);
        if (guard) guard->accept();
      });
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new ProductAlertOrder(provider, dialog->card());
  layout->addWidget(view);
  QObject::connect(view, &ProductAlertOrder::closeRequested, dialog, [guard] {
    if (guard) guard->reject();
  });
  // Loaded once the view is built and following the provider, so the stored order finds a chip row
  // ready to be marked.
  provider->loadOrder();
  // The result of show() is not waited for: open() returns straight away and the outcome arrives
  // through onSave.
  fireAndForget(DialogService::instance().show(dialog));
  return dialog;
}

}  // namespace zunaro
