#include "widgets/additionals/additional_widget_select.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPointer>

#include <memory>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/clients/picker_rows.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

Additional demoAdditional(qint64 id, const char* name, double value, double cost, qint64 categoryId,
                          const char* categoryName) {
  Additional additional;
  additional.id = id;
  additional.name = QString::fromUtf8(name);
  additional.value = value;
  additional.cost = cost;
  Category category;
  category.id = categoryId;
  category.name = QString::fromUtf8(categoryName);
  additional.category = category;
  return additional;
}

}  // namespace

AdditionalWidgetSelectProvider::AdditionalWidgetSelectProvider(std::optional<Category> category,
                                                               OnSelect onSelect, Source source,
                                                               QObject* parent)
    : NotifierDefault(nullptr, parent),
      category_(std::move(category)),
      onSelect_(std::move(onSelect)) {
  const QList<Additional> all = source ? source() : demoAdditionals();
  for (const Additional& additional : all) {
    if (category_ && !(additional.category && additional.category->id == category_->id)) continue;
    items_.append(additional);
  }
}

void AdditionalWidgetSelectProvider::select(const Additional& additional) {
  if (onSelect_) onSelect_({additional});
}

QList<Additional> AdditionalWidgetSelectProvider::demoAdditionals() {
  return {
      demoAdditional(1, "Bacon", 4.0, 1.5, 1, "Lanches"),
      demoAdditional(2, "Queijo extra", 3.0, 1.0, 1, "Lanches"),
      demoAdditional(3, "Ovo", 2.5, 0.6, 1, "Lanches"),
      demoAdditional(4, "Gelo e limão", 1.0, 0.2, 2, "Bebidas"),
      demoAdditional(5, "Borda recheada", 8.0, 2.5, 3, "Pizzas"),
  };
}

AdditionalWidgetSelect::AdditionalWidgetSelect(AdditionalWidgetSelectProvider* provider,
                                               QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("additionalWidgetSelect"));
  provider_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  if (provider_->items().isEmpty()) {
    layout->addWidget(
        picker_rows::empty(Translations::tr(QStringLiteral("nenhumResultadoEncontrado")), this));
  }
  for (const Additional& additional : provider_->items()) {
    layout->addWidget(picker_rows::row(
        QStringLiteral("additional_%1").arg(additional.id), additional.name,
        CurrencyInputMask::formatDouble(additional.value),
        [this, additional] { provider_->select(additional); }, this));
  }
  layout->addStretch(1);
}

AdditionalWidgetSelect::~AdditionalWidgetSelect() {
  provider_->dispose();
}

KitDialog* AdditionalWidgetSelect::pick(QWidget* context, std::optional<Category> category,
                                        std::function<void(const QList<Additional>&)> onPick,
                                        AdditionalWidgetSelectProvider::Source source) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new AdditionalWidgetSelectProvider(
      std::move(category),
      [dialogRef, onPick = std::move(onPick)](const QList<Additional>& chosen) {
        if (onPick) onPick(chosen);
        if (*dialogRef) (*dialogRef)->accept();
      },
      std::move(source));
  KitDialog* dialog = picker_rows::dialog(context, QStringLiteral("additionalPicker"),
                                          Translations::tr(QStringLiteral("adicionais")),
                                          new AdditionalWidgetSelect(provider), 700, false);
  KitFlatButton::Look look;
  look.fill = Qt::transparent;
  look.foreground = KitTheme::current().primary;
  look.height = 40;
  look.textSize = 14;
  auto* close = new KitFlatButton(Translations::tr(QStringLiteral("fechar")), look, dialog->card());
  close->setObjectName(QStringLiteral("additionalPickerClose"));
  QObject::connect(close, &QAbstractButton::clicked, dialog, &QDialog::reject);
  if (auto* column = qobject_cast<QBoxLayout*>(dialog->card()->layout())) {
    column->addWidget(close, 0, Qt::AlignRight);
  }
  *dialogRef = dialog;
  dialog->open();
  return dialog;
}

}  // namespace zunaro
