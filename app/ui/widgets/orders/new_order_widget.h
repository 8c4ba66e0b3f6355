#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

#include "provider/new_order_widget_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

class QBoxLayout;

namespace zunaro {

class AppScope;
class BottomSheetDialog;
class ButtonApp;
class CardOrderType;
class DeliveryValueInput;
class InputApp;
class InputClicable;
class KitIconButton;
class KitText;
class RetroactiveDatePickerField;
class SwitchApp;

// The order sheet's content: the order's description, its type, client,
// delivery data and launch date, and "salvar". It is refreshed from its
// provider on every change.
class NewOrderWidget : public HolderView<QWidget, NewOrderWidgetProvider> {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit NewOrderWidget(NewOrderWidgetProvider* provider, QWidget* parent = nullptr);

  // The sheet's services from the scope: the REST client, the feedback, the
  // preferences, the signed-in session as it is now, and the client,
  // address and payment method dialogs.
  static NewOrderWidgetProvider::Services services(AppScope& scope);

  // Opens the sheet over the window of `context` with `title` ("novo_pedido",
  // "alterar_pedido" or the opener's own) and the receipt icon; a tap
  // outside does not close it. The sheet closes itself after a save and
  // then calls onSave.
  static BottomSheetDialog* open(QWidget* context, const QString& title,
                                 NewOrderWidgetProvider::Services services, bool canChangeType,
                                 NewOrderWidgetProvider::OnSave onSave, std::optional<Order> order,
                                 std::optional<OrderTypeEnum> initialType = std::nullopt,
                                 std::optional<bool> tableDisabled = std::nullopt);
  // The same with the provider made by the caller (tests).
  static BottomSheetDialog* open(QWidget* context, const QString& title,
                                 NewOrderWidgetProvider* provider);

 private:
  void refresh();
  void closeSheet();
  // The chosen client and payment method in their fields.
  void showClient();
  void showPaymentMethod();
  // A chooser field in place of `old` (or added to `layout`): the chosen
  // value with `onClear`, or the hint; `old` itself while it shows `value`.
  InputClicable* replaceClicable(InputClicable* old, const QString& name, QBoxLayout* layout,
                                 std::optional<QString> value, std::function<void()> onTap,
                                 std::function<void()> onClear);

  KitText* notice_{};
  QWidget* noticeBox_{};
  InputApp* name_{};
  std::array<CardOrderType*, 4> cards_{};
  KitText* tableNote_{};
  QBoxLayout* clientLayout_{};
  InputClicable* client_{};
  QWidget* delivery_{};
  InputApp* address_{};
  KitIconButton* searchAddress_{};
  QBoxLayout* deliveryLayout_{};
  DeliveryValueInput* deliveryValue_{};
  QBoxLayout* paymentLayout_{};
  InputClicable* payment_{};
  RetroactiveDatePickerField* launchDate_{};
  QWidget* openOrderRow_{};
  SwitchApp* openOrder_{};
  ButtonApp* save_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
