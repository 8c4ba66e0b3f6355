#include "provider/product_option_groups_list_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/product_option_group_service.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

Json optionGroupListBody(int page, const QString& search) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  if (!search.isEmpty()) body["name"] = jsonString(search);
  return Json(std::move(body));
}

ProductOptionGroupsListProvider::ProductOptionGroupsListProvider(
    Api* api, Feedback* feedback, Permission can, std::unique_ptr<DebounceTimer> timer,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      can_(std::move(can)),
      // Page 1 failing is the error page; a later page keeps the rows and
      // warns; the paging follows every reply.
      loader_(
          *this, feedback,
          [this](int page) -> QCoro::Task<ApiReply<ApiPage<ProductOptionGroup>>> {
            if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
            return ProductOptionGroupService::list(*api_, optionGroupListBody(page, search_));
          },
          [this](QList<ProductOptionGroup> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente")))),
      removal_(items_, [](const ProductOptionGroup& group) { return group.id; }),
      debounce_(
          700, [this] { loader_.reload(); }, std::move(timer)) {
  fireAndForget(loadItems());
}

void ProductOptionGroupsListProvider::dispose() {
  debounce_.dispose();
  loader_.dispose();
  NotifierDefault::dispose();
}

bool ProductOptionGroupsListProvider::canManage() const {
  return can_ && can_(QStringLiteral("manage_registrations"));
}

QCoro::Task<bool> ProductOptionGroupsListProvider::loadItems() {
  QCoro::Task<bool> loading = loader_.load();
  const bool applied = co_await std::move(loading);
  co_return applied;
}

void ProductOptionGroupsListProvider::onSearchChanged(const QString& text) {
  search_ = text;
  debounce_.textChanged(text);
}

void ProductOptionGroupsListProvider::openRegister(const std::optional<ProductOptionGroup>& group,
                                                   std::optional<int> index) {
  if (!canManage() || !openForm_) return;
  QPointer<ProductOptionGroupsListProvider> self(this);
  // A group handed over without its row is a new one.
  const std::optional<int> at = group ? index : std::nullopt;
  openForm_(group, [self, at](const std::optional<ProductOptionGroup>& saved) {
    if (self) self->onSaved(saved, at);
  });
}

void ProductOptionGroupsListProvider::onSaved(const std::optional<ProductOptionGroup>& group,
                                              std::optional<int> index) {
  if (isDisposed()) return;
  if (!group) {
    // Saved, but the server sent no record to show: read the list again.
    loader_.reload();
    return;
  }
  if (!index) {
    items_.prepend(*group);
  } else if (*index >= 0 && *index < items_.size() && items_.at(*index).id == group->id) {
    items_[*index] = *group;
  } else if (const int at = removal_.indexOf(group->id); at >= 0) {
    // The list moved since the form opened: the row is found by id.
    items_[at] = *group;
  } else {
    return;
  }
  notifyListeners();
}

void ProductOptionGroupsListProvider::popUpMenuClick(const ProductOptionGroup& group, int index,
                                                     const QString& action) {
  if (!canManage()) return;
  if (action == QLatin1String("update")) {
    openRegister(group, index);
  } else if (action == QLatin1String("delete")) {
    fireAndForget(alertDelete(group));
  }
}

QCoro::Task<void> ProductOptionGroupsListProvider::alertDelete(ProductOptionGroup group) {
  Feedback* out = feedback();
  if (!canManage() || out == nullptr) co_return;
  QPointer<ProductOptionGroupsListProvider> self(this);
  QCoro::Task<AlertAnswer> asked = out->confirm(
      Translations::tr(QStringLiteral("confirmar_exclusao_grupo_opcional")),
      Translations::tr(QStringLiteral("excluir")), Translations::tr(QStringLiteral("cancelar")),
      Translations::tr(QStringLiteral("excluir")));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteGroup(std::move(group));
}

QCoro::Task<void> ProductOptionGroupsListProvider::deleteGroup(ProductOptionGroup group) {
  auto taken = removal_.take(group.id);
  if (!taken) co_return;
  QPointer<ProductOptionGroupsListProvider> self(this);
  notifyListeners();
  std::optional<ToastOverlayTypeEnum> type;
  QString message;
  bool putBack = false;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ProductOptionGroupService::remove(*api_, group.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      type = ToastOverlayTypeEnum::ok;
      message = Translations::tr(QStringLiteral("grupo_opcional_removido"));
    } else {
      putBack = true;
      const ApiError& error = reply.error();
      if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
        type = ToastOverlayTypeEnum::warn;
        message = error.serverMessage || error.kind != ApiErrorKind::Refused
                      ? error.message
                      : Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
      }
    }
  } catch (const std::exception& error) {
    putBack = true;
    type = ToastOverlayTypeEnum::error;
    message = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  // Back on a refusal and on an exception alike: the server may still hold it.
  if (putBack && removal_.putBack(std::move(*taken))) notifyListeners();
  if (Feedback* out = feedback(); out && !message.isEmpty()) {
    ToastOptions options;
    options.type = type;
    out->toast(message, std::move(options));
  }
}

}  // namespace zunaro
