/*
 * Keeps a paged list of versions in step with the server. The base class asks `fetchPage` for
 * pages, while saves and deletes patch the loaded rows directly. `openRegister` gives the form a
 * callback that returns through `onSaved` with the id being edited, and that id decides between
 * replacing a row and adding one on top. `copyVersion` takes the same path with the id cleared.
 */
#include "provider/versions_controll_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "service/api/api.h"
#include "service/api/versions_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// `deps.feedback` is read for the base before `deps` is moved into `deps_`, since bases are built
// before members. `fetchPage` needs `deps_`, so the first load can start no earlier than the
// constructor body.
VersionsControllScreenProvider::VersionsControllScreenProvider(VersionsDeps deps, bool startAtOnce,
                                                               QObject* parent)
    : RecordListProvider<Version>(
          deps.feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar")), parent),
      deps_(std::move(deps)) {
  if (startAtOnce) fireAndForget(loadItens());
}

VersionsControllScreenProvider::~VersionsControllScreenProvider() = default;

int VersionsControllScreenProvider::indexOfId(qint64 id) const {
  return indexWhere([id](const Version& version) { return version.id == id; });
}

// A plain function, not a coroutine: with no Api it throws at the call itself, before a task
// exists to await.
QCoro::Task<ApiReply<ApiPage<Version>>> VersionsControllScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  body["query"] = "";
  return VersionsService::list(*deps_.api, Json(std::move(body)));
}

QCoro::Task<bool> VersionsControllScreenProvider::loadItens() {
  return loader().load();
}

void VersionsControllScreenProvider::retry() {
  fireAndForget(loader().load());
}

void VersionsControllScreenProvider::openRegister(const std::optional<Version>& version) {
  if (!deps_.openForm) return;
  try {
    // The form may outlive this screen; its callback then finds `self` null and does nothing.
    QPointer<VersionsControllScreenProvider> self(this);
    // Id 0 counts as new, so both a copy and an empty form reach `onSaved` without an edited id.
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
  // Copying version 12 with its id kept would make the save overwrite row 12; with 0 the saved
  // copy is inserted instead.
  copy->id = 0;
  openRegister(copy);
}

void VersionsControllScreenProvider::onSaved(const std::optional<Version>& saved,
                                             std::optional<qint64> editedId) {
  if (isDisposed()) return;
  if (!saved) {
    loader().reload();
    return;
  }
  if (editedId) {
    // An edit lands where its version is now; one deleted meanwhile stays
    // gone.
    if (const int where = indexOfId(*editedId); where >= 0) {
      // The row is looked up by id when the save returns, as the list may have changed while the
      // form was open.
      recordAt(where) = *saved;
      recordsChanged(where);
    }
  } else if (indexOfId(saved->id) < 0) {
    // Reached only when no row has the saved id, so a version that a reload already brought in is
    // not listed twice.
    insertRecord(0, *saved);
  }
  notifyListeners();
}

QCoro::Task<void> VersionsControllScreenProvider::alertDelete(Version version) {
  const QString message = QStringLiteral("Deseja realmente excluir a versão ") + version.version +
                          QStringLiteral(" do ") + version.operatingSystem +
                          QStringLiteral("? Essa ação é irreversível!");
  QCoro::Task<bool> asked =
      confirmedFor(*this, feedback(), message, QStringLiteral("Excluir"),
                   QStringLiteral("Cancelar"), QStringLiteral("Excluir versão"),
                   /*destructive=*/true);
  if (!co_await std::move(asked)) co_return;
  co_await deleteVersion(std::move(version));
}

QCoro::Task<void> VersionsControllScreenProvider::deleteVersion(Version version) {
  QPointer<VersionsControllScreenProvider> self(this);
  // The index is taken here, after the confirmation, so a list that moved while the question was
  // open still gives the right row.
  QCoro::Task<std::optional<RemoveFailure>> removing =
      removeRow(indexOfId(version.id), [this](Version row) {
        if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
        return VersionsService::remove(*deps_.api, row.id);
      });
  const std::optional<RemoveFailure> failure = co_await std::move(removing);
  // The screen may be gone after the await, so `self` is tested before any member is used.
  if (!self || !failure) co_return;
  toastRemoveFailure(*failure, QStringLiteral("Falha ao excluir versão"), std::nullopt);
}

}  // namespace zunaro
