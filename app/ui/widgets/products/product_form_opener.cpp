#include "widgets/products/product_form_opener.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

OpenProductForm productFormOpener(AppScope&) {
  return [](QWidget* context, std::optional<Product> product, std::function<void(const Product&)>,
            std::function<void()>) {
    auto* dialog = new KitDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("productFormPlaceholder"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setBarrierDismissible(true);
    dialog->card()->setFixedWidth(750);
    auto* column = new QVBoxLayout(dialog->card());
    column->setContentsMargins(24, 24, 24, 24);
    const QString name = product && !product->name.isEmpty() ? product->name : QString();
    auto* text = new QLabel(QStringLiteral("ProductRegisterPage") +
                                (name.isEmpty() ? QString() : QStringLiteral(" — ") + name),
                            dialog->card());
    text->setTextFormat(Qt::PlainText);
    column->addWidget(text);
    auto* close = new QPushButton(Translations::tr(QStringLiteral("fechar")), dialog->card());
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    column->addWidget(close, 0, Qt::AlignRight);
    dialog->open();
  };
}

}  // namespace zunaro
