/*
 * Turns the holder's entries into a column of rows and sends each tap to the matching action. The
 * constructor gives each row a closure around its entry's action; sharing text goes to the holder,
 * the rest to the callbacks passed in. `openSheet` makes the holder and the content and puts them
 * in a bottom sheet.
 */
#include "widgets/order_view/menu_order_screen_widget.h"

#include <QPointer>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/order_view/card_item_menu.h"

namespace zunaro {

MenuOrderScreenWidget::MenuOrderScreenWidget(MenuOrderScreenWidgetProvider* provider,
                                             Callbacks callbacks, QWidget* parent)
    : HolderView(provider, "menuOrderScreen", parent), callbacks_(std::move(callbacks)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  using Action = MenuOrderScreenWidgetProvider::Action;
  QPointer<MenuOrderScreenWidget> self(this);
  for (const MenuOrderScreenWidgetProvider::Entry& entry : provider_->entries()) {
    CardItemMenu::Options row;
    row.title = Translations::tr(entry.titleKey);
    if (!entry.subtitleKey.isEmpty()) row.subtitle = Translations::tr(entry.subtitleKey);
    if (!entry.icon.isEmpty()) row.leadingIcon = KitPainting::icon(entry.icon);
    if (!entry.image.isEmpty()) row.leadingImage = QIcon(entry.image);
    row.disabled = entry.disabled;
    // A copy, because `entry` is a reference that ends with the loop step, while the closure runs
    // on a later tap.
    const Action action = entry.action;
    // A row whose callback is empty is still listed, as the entries come from the holder alone,
    // but tapping it does nothing. The `self` guard matters because the row runs a copy of this
    // closure, which can outlast the menu.
    row.onTap = [self, action] {
      if (!self) return;
      const Callbacks& on = self->callbacks_;
      switch (action) {
        case Action::cashChange:
          if (on.onCashChange) on.onCashChange();
          break;
        case Action::transfer:
          if (on.onTransfer) on.onTransfer();
          break;
        case Action::reopen:
          if (on.onReopen) on.onReopen();
          break;
        case Action::shareText:
          self->provider_->shareText();
          break;
        case Action::savePdf:
          if (on.onSavePdf) on.onSavePdf();
          break;
      }
    };
    auto* card = new CardItemMenu(std::move(row), this);
    // `entry` finds rows by this name, so the prefix must match there and title keys must be
    // unique; with duplicates `findChild` returns just one of them.
    card->setObjectName(QStringLiteral("menu_") + entry.titleKey);
    column->addWidget(card);
  }
  column->addStretch(1);
}

CardItemMenu* MenuOrderScreenWidget::entry(const QString& titleKey) const {
  return findChild<CardItemMenu*>(QStringLiteral("menu_") + titleKey);
}

BottomSheetDialog* MenuOrderScreenWidget::openSheet(QWidget* context, Order order,
                                                    MenuOrderSession session, Callbacks callbacks) {
  auto* provider = new MenuOrderScreenWidgetProvider(std::move(order), std::move(session));
  auto* content = new MenuOrderScreenWidget(provider, std::move(callbacks));
  BottomSheetOptions options;
  options.cancelable = true;
  options.iconName = QStringLiteral("menu");
  // The rows bring their own 16-pixel padding, and with none added here their hover tint isn't
  // inset any further.
  options.internalPadding = 0;
  options.showTop = true;
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      content, context, Translations::tr(QStringLiteral("mais_opcoes")), options);
  if (sheet) sheet->setObjectName(QStringLiteral("orderMenu"));
  return sheet;
}

}  // namespace zunaro
