#include "widgets/products/product_alert_order.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/enum/order_by_enum.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"

namespace zunaro {

ProductAlertOrder::ProductAlertOrder(ProductAlertOrderProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productAlertOrder"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(8);
  auto* title = new QLabel(Translations::tr(QStringLiteral("definir_ordenacao")), this);
  title->setFont(kit::font(18, 700));
  column->addWidget(title);
  auto* group = new QButtonGroup(this);
  for (const auto& entry : products::kOrderByEnumTable) {
    const QString wire = products::toWire(entry.value);
    auto* choice = new QRadioButton(products::nameText(entry.value), this);
    choice->setObjectName(QStringLiteral("order_") + wire);
    choice->setChecked(provider_->orderBy() == wire);
    group->addButton(choice);
    connect(choice, &QRadioButton::toggled, this, [this, wire](bool on) {
      if (on) provider_->setOrderBy(wire);
    });
    column->addWidget(choice);
  }
  ButtonApp::Options save;
  save.text = Translations::tr(QStringLiteral("salvar"));
  save.onPressed = [this] { provider_->save(); };
  auto* saveButton = new ButtonApp(save, this);
  saveButton->setObjectName(QStringLiteral("saveOrder"));
  column->addWidget(saveButton);
}

ProductAlertOrder::~ProductAlertOrder() {
  provider_->dispose();
}

QDialog* ProductAlertOrder::open(QWidget* context, PreferencesStore* store,
                                 std::function<void(const QString&)> onSave) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productOrderDialog"));
  dialog->setBarrierDismissible(true);
  dialog->card()->setFixedWidth(380);
  QPointer<KitDialog> guard(dialog);
  auto* provider = new ProductAlertOrderProvider(store, QStringLiteral("nameAsc"),
                                                 [guard, onSave](const QString& orderBy) {
                                                   if (onSave) onSave(orderBy);
                                                   if (guard) guard->accept();
                                                 });
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ProductAlertOrder(provider, dialog->card()));
  fireAndForget(DialogService::instance().show(dialog));
  return dialog;
}

}  // namespace zunaro
