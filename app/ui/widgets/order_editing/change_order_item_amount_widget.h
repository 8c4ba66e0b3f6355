#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

#include "models/order_item.h"
#include "provider/order_line_session.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class ChangeOrderItemAmountWidgetProvider;
class InputApp;
class RetroactiveDatePickerField;

// The content of the "alterar_informacoes" sheet: description and quantity
// (with "edit_order_item"), unit value (with "change_order_item_price"),
// observations, launch date and the save button.
class ChangeOrderItemAmountWidget
    : public HolderView<QWidget, ChangeOrderItemAmountWidgetProvider> {
  Q_OBJECT

 public:
  // The opener's save: completes with whether the sheet may close (the
  // line was saved or kept).
  using OnSave = std::function<QCoro::Task<bool>(OrderItem item)>;

  // Shows the state of `provider`, which it takes over.
  ChangeOrderItemAmountWidget(ChangeOrderItemAmountWidgetProvider* provider,
                              QWidget* parent = nullptr);

  // Opens the sheet for a line over the window of `context`: the edited copy
  // goes to `onSave`, and the sheet closes when it answers true (a refusal
  // leaves it open with everything typed).
  static BottomSheetDialog* openSheet(QWidget* context, OrderItem item, OnSave onSave,
                                      OrderLineSession session);

  // Null when the user's permissions hide them.
  InputApp* descriptionField() const { return description_; }
  InputApp* quantityField() const { return quantity_; }
  InputApp* valueField() const { return value_; }
  InputApp* observationsField() const { return observations_; }
  RetroactiveDatePickerField* launchDateField() const { return launchDate_; }
  ButtonApp* saveButton() const { return save_; }

 private:
  void refresh();

  InputApp* description_{};
  InputApp* quantity_{};
  InputApp* value_{};
  InputApp* observations_{};
  RetroactiveDatePickerField* launchDate_{};
  ButtonApp* save_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
