#include "provider/versions_controll_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/versions_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

VersionsControllScreenProvider::VersionsControllScreenProvider(VersionsDeps deps, bool startAtOnce,
                                                               QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      loader_(
          *this, deps_.feedback, [this](int page) { return fetchPage(page); },
          [this](QList<Version> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar"))),
      removal_(items_, [](const Version& version) { return version.id; }) {
  if (startAtOnce) fireAndForget(loadItens());
}

VersionsControllScreenProvider::~VersionsControllScreenProvider() = default;

void VersionsControllScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

QCoro::Task<ApiReply<ApiPage<Version>>> VersionsControllScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  body["query"] = "";
  return VersionsService::list(*deps_.api, Json(std::move(body)));
}

QCoro::Task<bool> VersionsControllScreenProvider::loadItens() {
  return loader_.load();
}

void VersionsControllScreenProvider::loadMore() {
  loader_.loadMore();
}

void VersionsControllScreenProvider::retry() {
  fireAndForget(loader_.load());
}

void VersionsControllScreenProvider::toast(const QString& text,
                                           std::optional<ToastOverlayTypeEnum> type) {
  Feedback* out = feedback();
  if (out == nullptr || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  out->toast(text, std::move(options));
}

void VersionsControllScreenProvider::openRegister(const std::optional<Version>& version) {
  if (!deps_.openForm) return;
  try {
    QPointer<VersionsControllScreenProvider> self(this);
    const std::optional<qint64> editedId =
        version && version->id != 0 ? std::optional<qint64>(version->id) : std::nullopt;
    deps_.openForm(version, [self, editedId](const std::optional<Version>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void VersionsControllScreenProvider::copyVersion(const Version& version) {
  std::optional<Version> copy;
  try {
    copy = version.copy();
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    return;
  }
  if (!copy) return;
  copy->id = 0;
  openRegister(copy);
}

void VersionsControllScreenProvider::onSaved(const std::optional<Version>& saved,
                                             std::optional<qint64> editedId) {
  if (isDisposed()) return;
  if (!saved) {
    loader_.reload();
    return;
  }
  if (editedId) {
    // An edit lands where its version is now; one deleted meanwhile stays
    // gone.
    const int at = removal_.indexOf(*editedId);
    if (at >= 0) items_[at] = *saved;
  } else if (removal_.indexOf(saved->id) < 0) {
    items_.prepend(*saved);
  }
  notifyListeners();
}

QCoro::Task<void> VersionsControllScreenProvider::alertDelete(Version version) {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<VersionsControllScreenProvider> self(this);
  const QString message = QStringLiteral("Deseja realmente excluir a versão ") + version.version +
                          QStringLiteral(" do ") + version.operatingSystem +
                          QStringLiteral("? Essa ação é irreversível!");
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, QStringLiteral("Excluir"), QStringLiteral("Cancelar"),
                   QStringLiteral("Excluir versão"));
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || isDisposed() || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteVersion(std::move(version));
}

QCoro::Task<void> VersionsControllScreenProvider::deleteVersion(Version version) {
  auto taken = removal_.take(version.id);
  if (!taken) co_return;
  QPointer<VersionsControllScreenProvider> self(this);
  notifyListeners();
  std::optional<ToastOverlayTypeEnum> type;
  QString message;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = VersionsService::remove(*deps_.api, taken->row.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
      message = error.serverMessage || error.kind != ApiErrorKind::Refused
                    ? error.message
                    : QStringLiteral("Falha ao excluir versão");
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
