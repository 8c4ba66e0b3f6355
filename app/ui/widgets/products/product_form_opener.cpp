/*
 * Returns a function that, on each call, builds a dialog, the form's dependencies, its provider
 * and its page, then opens it. The function keeps a reference to `scope`, which must therefore
 * outlive it and the dialogs it opened. The dialog deletes itself on closing, so the callbacks
 * reach it through the `guard` pointer, which turns null then.
 */
#include "widgets/products/product_form_opener.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "pages/products/product_register_page.h"
#include "provider/auth_provider.h"
#include "provider/product_register_page_provider.h"
#include "service/api/api.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/products/product_picker_opener.h"

namespace zunaro {

OpenProductForm productFormOpener(AppScope& scope) {
  // Null when the scope has no session or one of another type; the form then gets no
  // configuration, and its permission options keep their defaults.
  QPointer<AuthProvider> auth(dynamic_cast<AuthProvider*>(scope.find<AuthSession>()));
  return [&scope, auth](QWidget* context, std::optional<Product> product,
                        std::function<void(const Product&)> onSaved,
                        std::function<void()> reloadList) {
    auto* dialog = new KitDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("productForm"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->card()->setFixedWidth(750);
    QPointer<KitDialog> guard(dialog);

    ProductFormDeps deps;
    deps.api = &scope.get<Api>();
    deps.feedback = scope.find<Feedback>();
    // Looked up at each call, so the form sees the session's present configuration, and none after
    // a sign-out.
    deps.configuration = [auth]() -> std::optional<Configuration> {
      if (!auth || !auth->isSignedIn()) return std::nullopt;
      return auth->user().company.configuration;
    };
    deps.close = [guard] {
      if (guard) guard->reject();
    };
    deps.reloadList = std::move(reloadList);
    deps.openProductPicker = [&scope, guard](std::function<bool(const Product&)> onPick) {
      if (!guard) return;
      // The selection callback has to exist before the picker it closes, so both share this
      // holder, filled once openProductPicker returns. The picker closes just when `onPick`
      // returns true; a refused product leaves it open for another choice.
      auto picker = std::make_shared<QPointer<QDialog>>();
      ProductPickerRequest request;
      request.justSelectProduct = true;
      request.onSelectProduct = [picker, onPick = std::move(onPick)](const Product& picked) {
        if (onPick && onPick(picked) && *picker) closePicker(*picker);
      };
      *picker = openProductPicker(scope, guard, std::move(request));
    };
    // `deps` is passed without a move because the page options below still take its callbacks and
    // pointers.
    auto* provider = new ProductRegisterPageProvider(
        deps,
        [guard, onSaved = std::move(onSaved)](const Product& saved) {
          // The owner hears of the product first. Its handler may already have destroyed the
          // dialog, so `guard` is tested after that call.
          if (onSaved) onSaved(saved);
          if (guard) guard->accept();
        },
        std::move(product));

    ProductRegisterPageOptions options;
    options.feedback = deps.feedback;
    // Permissions are read once, on opening; a change while the form is up does not reach it.
    if (auth) {
      options.isAdmin = auth->hasAdminPermission();
      options.canMoveStock =
          auth->hasAdminPermission(QStringLiteral("manage_stock_movimentations"));
      options.canManage = auth->hasAdminPermission(QStringLiteral("manage_registrations"));
    }
    options.flavorList.api = deps.api;
    options.flavorList.feedback = deps.feedback;
    options.flavorForm.api = deps.api;
    options.flavorForm.feedback = deps.feedback;
    options.flavorForm.configuration = deps.configuration;
    options.flavorForm.openProductPicker = deps.openProductPicker;

    auto* column = new QVBoxLayout(dialog->card());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ProductRegisterPage(provider, std::move(options)));
    // open() returns at once while the dialog stays up, so a callback must not capture this
    // function's locals by reference.
    dialog->open();
  };
}

}  // namespace zunaro
