/*
 * Implements the category picker: its rows, the list that shows them and the dialog around it. In
 * multi-select mode each row carries a check box whose changes go to the provider by index, and
 * the select button asks the provider to hand over the choice; otherwise a tap hands over the
 * tapped category at once. open() ties the pieces together, so that the provider's answer reaches
 * the caller's callback and then closes the dialog.
 */
#include "widgets/categories/category_widget_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "provider/category_widget_select_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

}  // namespace

CategoryCardListSelect::CategoryCardListSelect(const Category& category, int index,
                                               bool multiSelect, QWidget* parent)
    : CatalogPickerRow(category.id, category.icon, 26, 40, category.name, parent),
      category_(category),
      index_(index) {
  setObjectName(QStringLiteral("categoryCardListSelect"));
  nameLabel()->setObjectName(QStringLiteral("categoryName"));
  if (multiSelect) {
    check_ = new QCheckBox(this);
    // Set before the signal is connected, so the starting tick is not reported as a change by the
    // user.
    check_->setChecked(category.isSelected);
    connect(check_, &QCheckBox::toggled, this, &CategoryCardListSelect::checked);
    line()->insertWidget(0, check_);
  }
}

void CategoryCardListSelect::tap() {
  if (check_ != nullptr) {
    // Goes through the check box, so a tap on the row and a click on the box both end in
    // checked(); tapped() is not emitted in this mode.
    check_->setChecked(!check_->isChecked());
    return;
  }
  Q_EMIT tapped(category_, index_);
}

CategoryWidgetSelect::CategoryWidgetSelect(CategoryWidgetSelectProvider* provider, QWidget* parent)
    : CatalogPicker(provider, QStringLiteral("categoryWidgetSelect"), 0, parent),
      provider_(provider) {
  KitIconButton::Options closeOptions;
  closeOptions.symbol = KitIcon::Close;
  closeOptions.tooltip = Translations::tr("fechar");
  closeOptions.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* close = new KitIconButton(closeOptions);
  close->setObjectName(QStringLiteral("closeCategoryPicker"));
  close_ = close;
  addBar({.title = Translations::tr("categorias"), .actions = {close}});
  PickerBodyOptions body = recordPickerBody(
      QStringLiteral("categoryPicker"), Translations::tr("nenhuma_categoria_cadastrada"),
      [this] { provider_->reload(); }, [this] { fireAndForget(provider_->openCategories()); },
      [this] { provider_->loadMore(); });
  body.errorMessage = Translations::tr("erro_carregar_categorias_tentar_novamente");
  addBody(std::move(body));
  if (provider_->isMultiSelect()) {
    // The button sits on the body's list page, so it has to be made after addBody().
    select_ =
        form::button(Translations::tr("selecionar"), form::ButtonKind::filled, body_->listPage());
    select_->setObjectName(QStringLiteral("selectCategories"));
    select_->setMinimumHeight(44);
    connect(select_, &QPushButton::clicked, this, [this] { provider_->onSelected(); });
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(16, 0, 16, 0);
    foot->addWidget(select_);
    body_->listLayout()->addLayout(foot);
  }

  holderLink_.follow(this, provider_, &CategoryWidgetSelect::refresh);
}

QList<CategoryCardListSelect*> CategoryWidgetSelect::rows() const {
  return body_->rowsAs<CategoryCardListSelect>();
}

void CategoryWidgetSelect::refresh() {
  // A tick changes one box only: the rows stay while the ids do.
  const QList<Category>& items = provider_->items();
  const bool multi = provider_->isMultiSelect();
  // Each row's index is captured when the row is built. It stays valid because rows are kept only
  // while the ids are the same.
  showRows(
      int(items.size()), [&items](int i) { return items.at(i).id; },
      [this, &items, multi](int i) {
        auto* row = new CategoryCardListSelect(items.at(i), i, multi);
        connect(row, &CategoryCardListSelect::checked, this,
                [this, i](bool value) { provider_->selectCatgeory(value, i); });
        connect(row, &CategoryCardListSelect::tapped, this,
                [this](const Category& category, int) { provider_->onSelected(category); });
        return row;
      });
}

KitDialog* CategoryWidgetSelect::open(QWidget* context, Api* api, Feedback* feedback,
                                      QString requestAction, std::optional<bool> filterActive,
                                      std::function<void(const QList<Category>&)> onSelect) {
  // The provider needs a callback that closes the dialog, but the dialog is created after the
  // provider. The shared pointer is empty at first and filled once the dialog exists; being a
  // QPointer, it turns null when the dialog is destroyed.
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* holder =
      new CategoryWidgetSelectProvider(api, feedback, acceptAfter(dialogRef, std::move(onSelect)),
                                       std::move(requestAction), filterActive);
  KitDialog* dialog = openPickerDialog(
      context, QStringLiteral("categoryPicker"), 420, 600, [holder](KitDialog* dialog) {
        auto* picker = new CategoryWidgetSelect(holder, dialog->card());
        // Closing by the button rejects the dialog and does not call onSelect.
        QObject::connect(picker, &CategoryWidgetSelect::closeRequested, dialog, &QDialog::reject);
        return picker;
      });
  *dialogRef = dialog;
  return dialog;
}

}  // namespace zunaro
