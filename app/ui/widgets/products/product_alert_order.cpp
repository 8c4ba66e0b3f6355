#include "widgets/products/product_alert_order.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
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

namespace zunaro {

ProductAlertOrder::ProductAlertOrder(ProductAlertOrderProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productAlertOrder"));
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

  auto* group = new QButtonGroup(this);
  for (const auto& entry : products::kOrderByEnumTable) {
    const QString wire = products::toWire(entry.value);
    auto* choice = new QRadioButton(products::nameText(entry.value), this);
    choice->setObjectName(QStringLiteral("order_") + wire);
    choice->setProperty("orderBy", wire);
    choice->setFont(kit::font(14, 400));
    group->addButton(choice);
    connect(choice, &QRadioButton::clicked, this,
            [this, wire] { provider_->setSelectedOrder(wire); });
    rows_.append(choice);
    column->addWidget(choice);
  }

  ButtonApp::Options select;
  select.text = Translations::tr(QStringLiteral("selecionar"));
  select.onPressed = [this] { provider_->saveOrderBy(); };
  auto* selectButton = new ButtonApp(select, this);
  selectButton->setObjectName(QStringLiteral("selectOrder"));
  column->addSpacing(6);
  column->addWidget(selectButton);

  holderLink_.follow(this, provider_, &ProductAlertOrder::refresh);
}

void ProductAlertOrder::refresh() {
  for (QRadioButton* row : rows_) {
    row->setChecked(row->property("orderBy").toString() == provider_->selectedOrder());
  }
}

QDialog* ProductAlertOrder::open(QWidget* context, PreferencesStore* store, Feedback* feedback,
                                 std::function<void(const QString&)> onSave) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productOrderDialog"));
  dialog->setBarrierDismissible(true);
  dialog->card()->setFixedWidth(400);
  QPointer<KitDialog> guard(dialog);
  auto* provider =
      new ProductAlertOrderProvider(store, feedback, [guard, onSave](const QString& orderBy) {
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
  provider->loadOrder();
  fireAndForget(DialogService::instance().show(dialog));
  return dialog;
}

}  // namespace zunaro
