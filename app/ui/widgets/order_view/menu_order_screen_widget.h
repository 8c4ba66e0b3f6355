#pragma once

#include <QWidget>

#include <functional>

#include "models/order.h"
#include "provider/menu_order_screen_widget_provider.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class BottomSheetDialog;
class CardItemMenu;

// The order menu: one CardItemMenu per entry of its holder. The text share
// runs in the holder; the other entries call back into the order view.
class MenuOrderScreenWidget : public HolderView<QWidget, MenuOrderScreenWidgetProvider> {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void()> onReopen;
    std::function<void()> onCashChange;
    std::function<void()> onSavePdf;
    std::function<void()> onTransfer;
  };

  // Shows the entries of `provider`, which it takes over.
  MenuOrderScreenWidget(MenuOrderScreenWidgetProvider* provider, Callbacks callbacks,
                        QWidget* parent = nullptr);

  // Opens the sheet "mais_opcoes" over `context`'s window; a tap outside
  // closes it.
  static BottomSheetDialog* openSheet(QWidget* context, Order order, MenuOrderSession session,
                                      Callbacks callbacks);

  // The row of an entry's title key, or null when it is not listed.
  CardItemMenu* entry(const QString& titleKey) const;

 private:
  Callbacks callbacks_;
};

}  // namespace zunaro
