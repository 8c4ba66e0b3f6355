/*
 * Supplies a fixed catalogue of five sale lines and a dialog that offers them as a product
 * chooser. Each call of the returned function builds the rows, wraps them in a dialog and opens
 * it. Tapping a row hands a list of one line to the caller's callback and then accepts the dialog,
 * while the close button rejects it and hands over nothing. The rows are made before the dialog
 * exists, so both ends share a guarded pointer that is filled in last.
 */
#include "pages/quick_sale/quick_sale_product_chooser.h"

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

// Id 0 goes with a line that is not saved yet. The category travels inside the product, so its id
// is set both there and in the nested category.
OrderItem demoSaleLine(qint64 productId, const char* name, double value, double cost,
                       qint64 categoryId, const char* categoryName) {
  OrderItem line;
  line.id = 0;
  line.productId = productId;
  line.name = QString::fromUtf8(name);
  line.value = value;
  line.cost = cost;
  line.amount = 1;
  Product product;
  product.id = productId;
  product.name = line.name;
  product.categoryId = categoryId;
  Category category;
  category.id = categoryId;
  category.name = QString::fromUtf8(categoryName);
  product.category = category;
  line.product = product;
  return line;
}

// An amount of 0.5 makes two of these add up to one whole item.
OrderItemProductFlavor demoHalfFlavor(qint64 id, const char* name, double value, double cost) {
  OrderItemProductFlavor half;
  half.flavorId = id;
  half.name = QString::fromUtf8(name);
  half.value = value;
  half.cost = cost;
  half.amount = 0.5;
  return half;
}

}  // namespace

QList<OrderItem> quickSaleDemoProducts() {
  // The line's figures are the means of its halves: (58 + 66) / 2 = 62 for the value and (19 + 23)
  // / 2 = 21 for the cost. They are written out, not computed, so changing a flavour means
  // changing this line too.
  OrderItem pizza = demoSaleLine(5, "Pizza meio a meio", 62.0, 21.0, 3, "Pizzas");
  pizza.flavors = {demoHalfFlavor(51, "Calabresa", 58.0, 19.0),
                   demoHalfFlavor(52, "Quatro queijos", 66.0, 23.0)};
  return {
      demoSaleLine(1, "X-Burguer", 28.9, 9.5, 1, "Lanches"),
      demoSaleLine(2, "X-Salada", 26.5, 8.7, 1, "Lanches"),
      demoSaleLine(3, "Refrigerante lata", 6.0, 2.4, 2, "Bebidas"),
      demoSaleLine(4, "Suco natural", 9.5, 3.1, 2, "Bebidas"),
      pizza,
  };
}

QuickSaleProductChooser quickSaleDemoProductChooser() {
  return [](QWidget* parent, std::function<void(const QList<OrderItem>&)> onItems) {
    // Shared by the row callbacks and the code below: the callbacks copy the holder while it is
    // still empty and read it at the tap.
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const OrderItem& line : quickSaleDemoProducts()) {
      layout->addWidget(picker_rows::row(
          QStringLiteral("product_%1").arg(line.productId), line.name,
          CurrencyInputMask::formatDouble(line.value),
          [dialogRef, onItems, line] {
            // The line is handed over while the dialog is still open. The pointer is checked only
            // afterwards, because the callback may have destroyed the dialog.
            if (onItems) onItems({line});
            if (*dialogRef) (*dialogRef)->accept();
          },
          rows));
    }
    layout->addStretch(1);
    KitDialog* dialog = picker_rows::dialog(parent, QStringLiteral("quickSaleProductChooser"),
                                            Translations::tr(QStringLiteral("adicionar_produtos")),
                                            rows, 1100, false);
    KitFlatButton::Look look;
    look.fill = Qt::transparent;
    look.foreground = KitTheme::current().primary;
    look.height = 40;
    look.textSize = 14;
    auto* close =
        new KitFlatButton(Translations::tr(QStringLiteral("fechar")), look, dialog->card());
    close->setObjectName(QStringLiteral("quickSaleProductChooserClose"));
    QObject::connect(close, &QAbstractButton::clicked, dialog, &QDialog::reject);
    if (auto* column = qobject_cast<QBoxLayout*>(dialog->card()->layout())) {
      column->addWidget(close, 0, Qt::AlignRight);
    }
    *dialogRef = dialog;
    // Returns at once, so the callbacks above hold copies of what they need, not references to
    // locals.
    dialog->open();
  };
}

}  // namespace zunaro
