#include "provider/category_list_screen_provider.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/category_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

QString categoryListTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

CategoryListScreenProvider::CategoryListScreenProvider(CategoryListDeps deps,
                                                       std::optional<bool> filterActive,
                                                       std::optional<QString> requestAction,
                                                       bool startAtOnce, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      requestAction_(std::move(requestAction)),
      activeOnly_(filterActive.value_or(requestAction_ && !requestAction_->isEmpty())),
      loader_(
          *this, deps_.feedback, [this](int page) { return fetchPage(page); },
          [this](QList<Category> rows, bool replace) {
            if (replace) {
              items_.clear();
              added_ = 0;
            }
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar"))),
      removal_(items_, [](const Category& category) { return category.id; }) {
  if (startAtOnce) fireAndForget(loadCategories());
}

CategoryListScreenProvider::~CategoryListScreenProvider() = default;

void CategoryListScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

bool CategoryListScreenProvider::canManage() const {
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

bool CategoryListScreenProvider::allPagesLoaded() const {
  return loader_.loadingPage() == 0 && !isLoading() &&
         pagination().currentPage >= pagination().lastPage;
}

Json CategoryListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  body["query"] = "";
  body["active_on_menu"] = activeOnly_;
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Category>>> CategoryListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return CategoryService::list(*deps_.api, listBody(page));
}

QCoro::Task<bool> CategoryListScreenProvider::loadCategories() {
  QPointer<CategoryListScreenProvider> self(this);
  QCoro::Task<bool> loading = loader_.load();
  const bool applied = co_await std::move(loading);
  // A reorder sends every row, so whoever may reorder gets every page; a
  // page that failed stops the chain (its warning is shown).
  if (applied && self && !isDisposed() && canManage() && loader_.canLoadMore()) {
    fireAndForget(loadCategories());
  }
  co_return applied;
}

void CategoryListScreenProvider::loadMore() {
  if (loader_.canLoadMore()) fireAndForget(loadCategories());
}

void CategoryListScreenProvider::refresh() {
  loader_.reset();
  fireAndForget(loadCategories());
}

void CategoryListScreenProvider::retry() {
  fireAndForget(loadCategories());
}

void CategoryListScreenProvider::toast(const QString& text,
                                       std::optional<ToastOverlayTypeEnum> type) {
  Feedback* out = feedback();
  if (out == nullptr || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  out->toast(text, std::move(options));
}

void CategoryListScreenProvider::moveRow(int from, int to) {
  if (!canReorder()) return;
  if (from < 0 || from >= items_.size()) return;
  if (from < to) --to;
  to = std::clamp(to, 0, int(items_.size()) - 1);
  if (from == to) return;
  items_.move(from, to);
  notifyListeners();
  fireAndForget(updateOrder());
}

QCoro::Task<void> CategoryListScreenProvider::updateOrder() {
  QPointer<CategoryListScreenProvider> self(this);
  try {
    if (Feedback* out = feedback(); out != nullptr && !isDisposed()) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::ok;
      options.duration = std::chrono::seconds(2);
      out->toast(categoryListTr("atualizando_ordem"), std::move(options));
    }
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        CategoryService::updateOrder(*deps_.api, CategoryService::orderBody(items_));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    // The rows stay as dropped; the next load shows the server's order.
    const ApiError& error = reply.error();
    if (error.handled || error.kind == ApiErrorKind::Cancelled) co_return;
    const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
    toast(own ? error.message : categoryListTr("erro_atualizar_ordem_tente_mais_tarde"),
          ToastOverlayTypeEnum::error);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

qint64 CategoryListScreenProvider::nextOrder() const {
  return qint64(pagination().total) + added_;
}

void CategoryListScreenProvider::openRegister(const std::optional<Category>& category,
                                              std::optional<int> index) {
  if (!canManage() || !deps_.openForm) return;
  try {
    QPointer<CategoryListScreenProvider> self(this);
    const std::optional<qint64> editedId =
        category && index ? std::optional<qint64>(category->id) : std::nullopt;
    deps_.openForm(category, nextOrder(), [self, editedId](const std::optional<Category>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void CategoryListScreenProvider::onSaved(const std::optional<Category>& saved,
                                         std::optional<qint64> editedId) {
  if (isDisposed()) return;
  if (!saved) {
    // Stored, but not answered: the list is read again instead of showing
    // a blank row.
    refresh();
    return;
  }
  const int at = editedId ? removal_.indexOf(*editedId) : -1;
  if (at >= 0) {
    items_[at] = *saved;
  } else if (removal_.indexOf(saved->id) < 0) {
    items_.append(*saved);
    if (!editedId) ++added_;
  }
  notifyListeners();
}

QCoro::Task<void> CategoryListScreenProvider::alertDelete(Category category, int index) {
  if (!canManage()) co_return;
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<CategoryListScreenProvider> self(this);
  const QString message = QStringLiteral("Deseja realmente excluir a categoria ") + category.icon +
                          QStringLiteral(" - ") + category.name +
                          QStringLiteral("? Essa ação é irreversível.");
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, QStringLiteral("Excluir"), QStringLiteral("Cancelar"),
                   QStringLiteral("Excluir categoria"));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || isDisposed() || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteCategory(std::move(category), index);
}

QCoro::Task<void> CategoryListScreenProvider::deleteCategory(Category category, int index) {
  // The row is found by id: the list may have changed since the alert.
  Q_UNUSED(index);
  auto taken = removal_.take(category.id);
  if (!taken) co_return;
  QPointer<CategoryListScreenProvider> self(this);
  notifyListeners();
  std::optional<ToastOverlayTypeEnum> type;
  QString message;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CategoryService::remove(*deps_.api, taken->row.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
      type = ToastOverlayTypeEnum::warn;
      message = error.serverMessage || error.kind != ApiErrorKind::Refused
                    ? error.message
                    : QStringLiteral("Não foi possível excluir a categoria, tente mais tarde");
    }
  } catch (const std::exception& error) {
    type = ToastOverlayTypeEnum::error;
    message = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  // Back on a refusal and on an exception alike: the server may still hold
  // it.
  if (removal_.putBack(std::move(*taken))) notifyListeners();
  if (!message.isEmpty()) toast(message, type);
}

}  // namespace zunaro
