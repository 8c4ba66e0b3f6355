#pragma once

#include <QWidget>

#include <functional>

#include "models/order.h"
#include "provider/order_dialog_deps.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class ArtisticCouvertWidgetProvider;
class BottomSheetDialog;
class ButtonApp;
class InputApp;

// The cover charge sheet's content: the value per person, the number of
// people and "salvar".
class ArtisticCouvertWidget : public HolderView<QWidget, ArtisticCouvertWidgetProvider> {
  Q_OBJECT

 public:
  explicit ArtisticCouvertWidget(ArtisticCouvertWidgetProvider* provider,
                                 QWidget* parent = nullptr);

  // Opens the sheet "couvert_artistico" over `context`'s window; the order
  // of the reply goes to `onUpdate`, which closes it.
  static BottomSheetDialog* openSheet(QWidget* context, Order order, OrderDialogDeps deps,
                                      std::function<void(Order)> onUpdate);

  InputApp* valueField() const { return value_; }
  InputApp* peopleField() const { return people_; }
  ButtonApp* saveButton() const { return save_; }

 private:
  void refresh();

  InputApp* value_{};
  InputApp* people_{};
  ButtonApp* save_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
