#include "pages/products/product_register_opener.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "pages/products/product_register_page.h"
#include "provider/auth_provider.h"
#include "provider/product_register_page_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/files/file_utils.h"
#include "utils/fire_and_forget.h"
#include "widgets/catalog/product_option_group_select_widget.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/categories/category_widget_select.h"
#include "widgets/products/product_picker_opener.h"

namespace zunaro {

namespace {

constexpr int kFormWidth = 750;

std::optional<Configuration> formConfiguration(const AuthProvider* auth) {
  if (!NavigationService::currentContextExists()) return std::nullopt;
  if (!auth || !auth->isSignedIn()) return std::nullopt;
  return auth->user().company.configuration;
}

// The category picker in "selectItem" mode (active categories); the picked
// one, none when closed without one.
QCoro::Task<std::optional<Category>> pickCategory(Api* api, Feedback* feedback,
                                                  QPointer<QWidget> context) {
  if (!api || !context) co_return std::nullopt;
  auto chosen = std::make_shared<std::optional<Category>>();
  KitDialog* dialog =
      CategoryWidgetSelect::open(context, api, feedback, QStringLiteral("selectItem"), std::nullopt,
                                 [chosen](const QList<Category>& picked) {
                                   if (!picked.isEmpty()) *chosen = picked.first();
                                 });
  if (dialog) co_await untilClosed(dialog);
  co_return *chosen;
}

// The product picker in just-select mode; each tap goes to onPick, whose
// answer closes it.
void pickProduct(AppScope* scope, QPointer<QWidget> context,
                 std::function<bool(const Product&)> onPick) {
  if (!scope || !context) return;
  auto picker = std::make_shared<QPointer<QDialog>>();
  ProductPickerRequest request;
  request.justSelectProduct = true;
  request.onSelectProduct = [picker, onPick = std::move(onPick)](const Product& product) {
    if (onPick && onPick(product) && *picker) closePicker(*picker);
  };
  *picker = openProductPicker(*scope, context, std::move(request));
}

}  // namespace

KitDialog* openProductRegisterPage(AppScope& scope, QWidget* parent, std::optional<Product> product,
                                   std::function<void(const Product&)> onSave,
                                   std::function<void()> reloadList) {
  auto* dialog = new KitDialog(parent ? parent->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productRegister"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->card()->setFixedWidth(kFormWidth);
  QPointer<KitDialog> guard(dialog);
  QPointer<QWidget> context(dialog);
  AppScope* scopePtr = &scope;

  Api* api = &scope.get<Api>();
  Feedback* feedback = scope.find<Feedback>();
  QPointer<AuthProvider> auth(scope.authProvider());
  const auto configuration = [auth] { return formConfiguration(auth); };
  const auto replyErrors = [](const Json& reply) {
    fireAndForget(Alerts::showAlertListError(reply));
  };
  const auto products = [scopePtr, context](std::function<bool(const Product&)> onPick) {
    pickProduct(scopePtr, context, std::move(onPick));
  };

  ProductFormDeps deps;
  deps.api = api;
  deps.feedback = feedback;
  deps.configuration = configuration;
  deps.replyErrors = replyErrors;
  const FileAccess files = [&scope] {
    FileAccess access;
    if (auto* directory = scope.find<PluginDirectory>()) {
      access.selector = directory->find<FileSelectorPlugin>();
    }
    access.feedback = scope.find<Feedback>();
    return access;
  }();
  deps.pickPhoto = photoPicker(files, context);
  deps.pickCategory = [api, feedback, context]() { return pickCategory(api, feedback, context); };
  deps.openProductPicker = products;
  deps.addStock = [scopePtr, context](const Product& product,
                                      std::function<bool(const StockMovimentation&)> onSaved) {
    if (!context) return;
    auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
    *sheet = StockMovimentationsUtils::addStock(
        *scopePtr, context,
        [sheet, onSaved](const std::optional<StockMovimentation>& movement) {
          // Saved without a record: the stock field is left as it was.
          const bool close = !movement || !onSaved || onSaved(*movement);
          if (close && *sheet) (*sheet)->close();
        },
        product);
  };
  deps.close = [guard] {
    if (guard) guard->reject();
  };
  deps.reloadList = std::move(reloadList);

  auto* holder = new ProductRegisterPageProvider(
      std::move(deps),
      [guard, onSave = std::move(onSave)](const Product& saved) {
        if (onSave) onSave(saved);
        if (guard) guard->accept();
      },
      std::move(product));

  ProductRegisterPageOptions options;
  options.feedback = feedback;
  options.isAdmin = auth && auth->hasAdminPermission();
  options.canMoveStock =
      auth && auth->hasAdminPermission(QStringLiteral("manage_stock_movimentations"));
  options.canManage = auth && auth->hasAdminPermission(QStringLiteral("manage_registrations"));
  options.flavorList.api = api;
  options.flavorList.feedback = feedback;
  options.flavorList.replyErrors = replyErrors;
  options.flavorForm.api = api;
  options.flavorForm.feedback = feedback;
  options.flavorForm.configuration = configuration;
  options.flavorForm.replyErrors = replyErrors;
  options.flavorForm.openProductPicker = products;
  options.pickOptionGroups = [api, feedback, context](ProductRegisterPageProvider& form) {
    if (!context) return;
    QSet<qint64> linked;
    for (const ProductOptionGroup& group : form.optionGroups()) linked.insert(group.id);
    QPointer<ProductRegisterPageProvider> holder(&form);
    openProductOptionGroupSelect(context, api, feedback, std::move(linked),
                                 [holder](const QList<ProductOptionGroup>& chosen) {
                                   if (holder) holder->addOptionGroups(chosen);
                                 });
  };

  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* page = new ProductRegisterPage(holder, std::move(options), dialog->card());
  // No height of its own: the dialog pins the title bar and the buttons and
  // gives the tabs the room left between them, which a short window squeezes
  // (the product tab scrolls, the variations page drops its picture).
  layout->addWidget(page);
  dialog->open();
  return dialog;
}

QCoro::Task<void> showProductRegisterPage(AppScope& scope, QWidget* parent,
                                          std::optional<Product> product,
                                          std::function<void(const Product&)> onSave) {
  KitDialog* dialog = openProductRegisterPage(scope, parent, std::move(product), std::move(onSave));
  co_await untilClosed(dialog);
}

ProductRegisterPage* productRegisterPageOf(KitDialog* dialog) {
  return dialog ? dialog->findChild<ProductRegisterPage*>() : nullptr;
}

}  // namespace zunaro
