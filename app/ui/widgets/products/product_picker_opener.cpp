/*
 * Opens the product picker and the option and flavour dialogs above it, and gathers the
 * collaborators its provider needs. openProductPicker() creates the dialog first, because the
 * prompts are hung over its card, then the provider, then the widget. Each prompt is a coroutine
 * that shares an optional result with its confirm callback and returns it after closing, so a
 * dismissed prompt yields nullopt. The picker stays open after handing over a selection until
 * closePicker() is called.
 */
#include "widgets/products/product_picker_opener.h"

#include <QDialog>
#include <QFrame>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "provider/order_item_options_select_provider.h"
#include "provider/select_flavor_to_order_widget_provider.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/products/order_item_options_select_widget.h"
#include "widgets/products/product_select_widget.h"
#include "widgets/products/select_flavor_to_order_widget.h"

namespace zunaro {
namespace {

constexpr int kPickerWidth = 1100;
constexpr int kOptionsWidth = 700;

// The picker's dialog: no dismissing while its holder saves.
class ProductPickerDialog : public KitDialog {
  Q_OBJECT

 public:
  explicit ProductPickerDialog(QWidget* parent) : KitDialog(parent) {}
  void setHolder(ProductSelectWidgetProvider* holder) { holder_ = holder; }

  // Escape and closing the window also come through reject() in QDialog, so this one check covers
  // them. accept() is not held back, which lets closePicker() work at any time.
  void reject() override {
    if (holder_ && holder_->saving()) return;
    KitDialog::reject();
  }

 private:
  // Null before setHolder() and again once the provider is deleted; dismissing is allowed in both
  // cases.
  QPointer<ProductSelectWidgetProvider> holder_;
};

// The company's configuration while a screen is up and a user signed in.
std::optional<Configuration> signedInConfiguration(const AuthProvider* auth) {
  // Checked in this order so that user() is read only from an existing, signed-in provider.
  if (!NavigationService::currentContextExists()) return std::nullopt;
  if (!auth || !auth->isSignedIn()) return std::nullopt;
  return auth->user().company.configuration;
}

// Returns nullopt when the context is gone or the dialog is dismissed. A confirmed empty list is a
// different answer: the optional then holds a value. The parameters are taken by value, so they
// survive the suspension.
QCoro::Task<std::optional<QList<OrderItemOption>>> promptOptions(QPointer<QWidget> context,
                                                                 Feedback* feedback,
                                                                 Product product) {
  if (!context) co_return std::nullopt;
  auto* dialog = new KitDialog(context->window());
  dialog->setObjectName(QStringLiteral("optionsDialog"));
  dialog->setBarrierDismissible(true);
  dialog->card()->setFixedWidth(kOptionsWidth);
  // Shared between this coroutine and the confirm callback, which is owned by the provider and not
  // by this frame.
  auto result = std::make_shared<std::optional<QList<OrderItemOption>>>();
  QPointer<KitDialog> guard(dialog);
  auto* holder = new OrderItemOptionsSelectProvider(
      product.optionGroups,
      [result, guard](const QList<OrderItemOption>& chosen) {
        // Completes once: a second confirm finds the answer given.
        if (result->has_value()) return;
        *result = chosen;
        if (guard) guard->accept();
      },
      feedback);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  ToolbarModalOptions bar;
  bar.title = product.name;
  layout->addWidget(new ToolbarModal(bar, dialog->card()));
  auto* chooser = new OrderItemOptionsSelectWidget(holder, dialog->card());
  // Cancelling leaves the result unset, which the caller receives as nullopt.
  QObject::connect(chooser, &OrderItemOptionsSelectWidget::cancelRequested, dialog, [guard] {
    if (guard) guard->reject();
  });
  layout->addWidget(chooser);
  // Resumes once the dialog is finished. From here only the shared result is read, never the
  // dialog, which may be deleted by then.
  co_await DialogService::instance().show(dialog);
  co_return *result;
}

// Works like promptOptions(), but the sheet is made by DynamicBottomSheet from finished content,
// so the confirm callback has to exist before the sheet does.
QCoro::Task<std::optional<QList<OrderItemProductFlavor>>> chooseFlavors(
    QPointer<QWidget> context, SelectFlavorToOrderWidgetProvider::Deps deps, Product product,
    bool useDeliveryPrice) {
  if (!context) co_return std::nullopt;
  auto result = std::make_shared<std::optional<QList<OrderItemProductFlavor>>>();
  // An empty slot that the callback shares; it is filled once the sheet is open, and until then
  // the callback finds null and closes nothing.
  auto sheet = std::make_shared<QPointer<QDialog>>();
  auto* holder = new SelectFlavorToOrderWidgetProvider(
      std::move(deps),
      [result, sheet](const QList<OrderItemProductFlavor>& chosen) {
        if (result->has_value()) return;
        *result = chosen;
        if (*sheet) (*sheet)->accept();
      },
      std::move(product), useDeliveryPrice);
  auto* content = new SelectFlavorToOrderWidget(holder);
  BottomSheetOptions options;
  options.scrollBody = false;
  options.iconName = QStringLiteral("pizza");
  BottomSheetDialog* opened = DynamicBottomSheet::bottomSheet(
      content, context, Translations::tr(QStringLiteral("selecione_pelo_menos_uma_variacao")),
      options);
  // Without a sheet there is nothing to wait for, so this counts as no choice.
  if (!opened) co_return std::nullopt;
  opened->setObjectName(QStringLiteral("flavorSheet"));
  *sheet = opened;
  co_await untilClosed(opened);
  co_return *result;
}

}  // namespace

ProductPickerDeps productPickerDeps(AppScope& scope, QPointer<QWidget> context) {
  ProductPickerDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  // Guarded, because the lambdas below keep it for as long as the picker's provider uses them.
  QPointer<AuthProvider> auth(scope.authProvider());
  // Read anew on each call, so signing out while the picker is open is noticed.
  deps.configuration = [auth] { return signedInConfiguration(auth); };
  deps.configurations = scope.find<ConfigurationsSingleton>();
  // The alert runs on its own; whoever reports the error does not wait for it to be closed.
  deps.replyErrors = [](const Json& reply) { fireAndForget(Alerts::showAlertListError(reply)); };
  deps.promptOptions = [context, feedback = deps.feedback](Product product) {
    return promptOptions(context, feedback, std::move(product));
  };
  SelectFlavorToOrderWidgetProvider::Deps flavorDeps;
  flavorDeps.api = deps.api;
  flavorDeps.feedback = deps.feedback;
  // Without a signed-in user there is no configuration, and stock is treated as not used.
  flavorDeps.useStock = [auth] {
    const std::optional<Configuration> config = signedInConfiguration(auth);
    return config && config->useStock;
  };
  flavorDeps.replyErrors = deps.replyErrors;
  // chooseFlavors() takes the dependencies by value, so each call consumes a copy and the captured
  // set serves the next call.
  deps.chooseFlavors = [context, flavorDeps](Product product, bool useDeliveryPrice) {
    return chooseFlavors(context, flavorDeps, std::move(product), useDeliveryPrice);
  };
  return deps;
}

// The callbacks are moved out of the request, so it must not be used for them after the provider
// is built. The dialog is returned while still open, and a caller keeping it should guard the
// pointer.
QDialog* openProductPicker(AppScope& scope, QWidget* parent, ProductPickerRequest request) {
  auto* dialog = new ProductPickerDialog(parent ? parent->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productPicker"));
  dialog->setBarrierDismissible(true);
  dialog->card()->setFixedWidth(kPickerWidth);
  // The rows give way in a short window: the filters above them and the
  // buttons under them stay in view.
  dialog->setPreferredCardHeight(640);
  ProductSelectWidgetProvider::Options options;
  options.justSelectProduct = request.justSelectProduct;
  options.onSelectProduct = std::move(request.onSelectProduct);
  options.quickSaleMode = request.quickSaleMode;
  options.useDeliveryPrice = request.useDeliveryPrice;
  // Dialogs the picker opens sit over the picker itself.
  ProductPickerDeps deps = productPickerDeps(scope, QPointer<QWidget>(dialog->card()));
  auto* holder = new ProductSelectWidgetProvider(deps, std::move(request.onSelect), request.orderId,
                                                 std::move(options));
  // Connects the save check in reject(), before the dialog is shown and could be dismissed.
  dialog->setHolder(holder);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picker = new ProductSelectWidget(holder, deps.api, deps.feedback, dialog->card());
  QPointer<ProductPickerDialog> guard(dialog);
  // The widget's own close request takes the same reject() and is therefore refused during a save
  // as well.
  QObject::connect(picker, &ProductSelectWidget::closeRequested, dialog, [guard] {
    if (guard) guard->reject();
  });
  layout->addWidget(picker);
  // Started without waiting, so the function can return the open dialog.
  fireAndForget(DialogService::instance().show(dialog));
  return dialog;
}

// The scope and the parent are used only before the wait begins; afterwards this coroutine needs
// just the dialog.
QCoro::Task<void> showProductPicker(AppScope& scope, QWidget* parent,
                                    ProductPickerRequest request) {
  QDialog* dialog = openProductPicker(scope, parent, std::move(request));
  if (dialog) co_await untilClosed(dialog);
}

// Accepts null and does nothing, so openers can pass a guarded pointer whose dialog is already
// gone.
void closePicker(QDialog* picker) {
  if (!picker) return;
  // Closed once the callback that asks for it has returned.
  QPointer<QDialog> guard(picker);
  // The queued call runs from the event loop, after the provider's callback has unwound. With the
  // picker as context, Qt drops the call if the picker is destroyed first.
  QMetaObject::invokeMethod(
      picker,
      [guard] {
        if (guard) guard->accept();
      },
      Qt::QueuedConnection);
}

QuickSaleProductPicker quickSaleProductPicker(AppScope& scope) {
  // Only the address is captured, so the scope must outlive the returned function.
  AppScope* where = &scope;
  return [where](QWidget* parent, std::function<void(const QList<OrderItem>&)> onItems) {
    // The onSelect callback is part of the request and so is built before the dialog exists. It
    // reads the pointer from this slot, which is filled when openProductPicker() returns; each
    // call has its own slot.
    auto picker = std::make_shared<QPointer<QDialog>>();
    ProductPickerRequest request;
    request.quickSaleMode = true;
    request.onSelect = [picker, onItems](const QList<OrderItem>& items) {
      // The receiver gets the items while the picker is still open; the close is queued after it
      // returns.
      if (onItems) onItems(items);
      closePicker(*picker);
    };
    *picker = openProductPicker(*where, parent, std::move(request));
  };
}

}  // namespace zunaro

#include "product_picker_opener.moc"
