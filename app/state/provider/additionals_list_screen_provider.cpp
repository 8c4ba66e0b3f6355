#include "provider/additionals_list_screen_provider.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/additional_service.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

QString additionalsListTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

AdditionalsListScreenProvider::AdditionalsListScreenProvider(AdditionalsListDeps deps,
                                                             bool startAtOnce, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      unfilteredText_(filterText(ProductFilter{})),
      loader_(
          *this, deps_.feedback, [this](int page) { return fetchPage(page); },
          [this](QList<Additional> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar"))),
      removal_(items_, [](const Additional& additional) { return additional.id; }),
      search_(
          kSearchWaitMs,
          [this] {
            loader_.reset();
            fireAndForget(loadAdditionals());
          },
          deps_.makeTimer ? deps_.makeTimer() : nullptr) {
  if (startAtOnce) fireAndForget(loadAdditionals());
}

AdditionalsListScreenProvider::~AdditionalsListScreenProvider() = default;

void AdditionalsListScreenProvider::dispose() {
  search_.dispose();
  loader_.dispose();
  NotifierDefault::dispose();
}

QString AdditionalsListScreenProvider::filterText(const ProductFilter& filter) {
  return writeJsonString(filter.toMap());
}

bool AdditionalsListScreenProvider::canManage() const {
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

bool AdditionalsListScreenProvider::isUnfiltered() const {
  return filterText(filter_) == unfilteredText_;
}

bool AdditionalsListScreenProvider::allPagesLoaded() const {
  return loader_.loadingPage() == 0 && !isLoading() &&
         pagination().currentPage >= pagination().lastPage;
}

Json AdditionalsListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  const Json filter = filter_.toMap();
  for (const auto& entry : filter.as_object()) body[entry.key()] = entry.value();
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Additional>>> AdditionalsListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return AdditionalService::list(*deps_.api, listBody(page));
}

QCoro::Task<bool> AdditionalsListScreenProvider::loadAdditionals() {
  QPointer<AdditionalsListScreenProvider> self(this);
  QCoro::Task<bool> loading = loader_.load();
  const bool applied = co_await std::move(loading);
  // A reorder sends every row: while one is possible, the pages follow.
  if (applied && self && !isDisposed() && canReorder() && loader_.canLoadMore()) {
    fireAndForget(loadAdditionals());
  }
  co_return applied;
}

void AdditionalsListScreenProvider::loadMore() {
  if (loader_.canLoadMore()) fireAndForget(loadAdditionals());
}

void AdditionalsListScreenProvider::refresh() {
  loader_.reset();
  fireAndForget(loadAdditionals());
}

void AdditionalsListScreenProvider::onSearchChanged(const QString& text) {
  filter_.name = text;
  notifyListeners();
  search_.textChanged(text);
}

void AdditionalsListScreenProvider::openFilterBottomSheet() {
  if (!deps_.openFilter) return;
  try {
    QPointer<AdditionalsListScreenProvider> self(this);
    // The sheet edits a copy: leaving it without "buscar" changes nothing.
    deps_.openFilter(filter_, [self](const ProductFilter& chosen) {
      if (self && !self->isDisposed()) self->applyFilter(chosen);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void AdditionalsListScreenProvider::applyFilter(const ProductFilter& filter) {
  filter_ = filter;
  refresh();
}

void AdditionalsListScreenProvider::toast(const QString& text,
                                          std::optional<ToastOverlayTypeEnum> type) {
  Feedback* out = feedback();
  if (out == nullptr || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  out->toast(text, std::move(options));
}

void AdditionalsListScreenProvider::moveRow(int from, int to) {
  if (!canReorder() || !allPagesLoaded()) return;
  if (from < 0 || from >= items_.size()) return;
  if (from < to) --to;
  to = std::clamp(to, 0, int(items_.size()) - 1);
  if (from == to) return;
  items_.move(from, to);
  notifyListeners();
  fireAndForget(updateOrder());
}

QCoro::Task<void> AdditionalsListScreenProvider::updateOrder() {
  QPointer<AdditionalsListScreenProvider> self(this);
  try {
    if (Feedback* out = feedback(); out != nullptr && !isDisposed()) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::ok;
      options.duration = std::chrono::seconds(2);
      out->toast(additionalsListTr("atualizando_ordem"), std::move(options));
    }
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        AdditionalService::updateOrder(*deps_.api, AdditionalService::orderBody(items_));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    if (error.handled || error.kind == ApiErrorKind::Cancelled) co_return;
    const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
    toast(own ? error.message : additionalsListTr("erro_atualizar_ordem_tente_mais_tarde"),
          ToastOverlayTypeEnum::error);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

void AdditionalsListScreenProvider::popUpMenuClick(const Additional& additional, int index,
                                                   const QString& entry) {
  if (!canManage()) return;
  if (entry == QLatin1String("update")) {
    openRegister(additional, index);
  } else if (entry == QLatin1String("delete")) {
    fireAndForget(alertDelete(additional, index));
  }
}

void AdditionalsListScreenProvider::openRegister(const std::optional<Additional>& additional,
                                                 std::optional<int> index) {
  if (!canManage() || !deps_.openForm) return;
  try {
    QPointer<AdditionalsListScreenProvider> self(this);
    const std::optional<qint64> editedId =
        additional && index ? std::optional<qint64>(additional->id) : std::nullopt;
    deps_.openForm(additional, [self, editedId](const std::optional<Additional>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void AdditionalsListScreenProvider::onSaved(const std::optional<Additional>& saved,
                                            std::optional<qint64> editedId) {
  if (isDisposed()) return;
  if (!saved) {
    refresh();
    return;
  }
  const int at = editedId ? removal_.indexOf(*editedId) : -1;
  if (at >= 0) {
    items_[at] = *saved;
  } else if (removal_.indexOf(saved->id) < 0) {
    items_.prepend(*saved);
  }
  notifyListeners();
}

QCoro::Task<void> AdditionalsListScreenProvider::alertDelete(Additional additional, int index) {
  if (!canManage()) co_return;
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<AdditionalsListScreenProvider> self(this);
  QString message = additionalsListTr("confirmar_exclusao_adicional");
  message.replace(u'#', additional.name);
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, additionalsListTr("excluir"), additionalsListTr("cancelar"),
                   additionalsListTr("excluir_adicional"));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || isDisposed() || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteAdditional(std::move(additional), index);
}

QCoro::Task<void> AdditionalsListScreenProvider::deleteAdditional(Additional additional,
                                                                  int index) {
  Q_UNUSED(index);
  auto taken = removal_.take(additional.id);
  if (!taken) co_return;
  QPointer<AdditionalsListScreenProvider> self(this);
  notifyListeners();
  std::optional<ToastOverlayTypeEnum> type;
  QString message;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = AdditionalService::remove(*deps_.api, taken->row.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
      type = ToastOverlayTypeEnum::warn;
      message = error.serverMessage || error.kind != ApiErrorKind::Refused
                    ? error.message
                    : QStringLiteral("Não foi possível excluir o adicional, tente mais tarde");
    }
  } catch (const std::exception& error) {
    type = ToastOverlayTypeEnum::error;
    message = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  if (removal_.putBack(std::move(*taken))) notifyListeners();
  if (!message.isEmpty()) toast(message, type);
}

}  // namespace zunaro
