/*
 * Lists clients page by page, filtered by name and phone, and serves both as a management list and
 * as a picker. Pages come through the base's loader, which calls fetchPage; search copies the
 * typed filters into the ones listBody sends. Ticks, edits and additions change the loaded rows
 * directly, while a deletion goes through removeRow. The export takes a separate path, with its
 * own body, and hands a checked workbook to saveFile_.
 */
#include "provider/client_list_widget_provider.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/reports/report_export.h"
#include "service/api/api.h"
#include "service/api/client_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ClientListWidgetProvider::ClientListWidgetProvider(Api* api, Feedback* feedback, Options options,
                                                   QObject* parent)
    : RecordListProvider<Client>(
          feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::alertListOnLaterPage(feedback, true), parent),
      api_(api),
      options_(std::move(options)) {
  // The fetch callback given to the base reads api_, which is set only after the base is built, so
  // the first load starts here in the body.
  fireAndForget(loadClients());
}

bool ClientListWidgetProvider::canManage() const {
  return options_.can && options_.can(QStringLiteral("manage_registrations"));
}

bool ClientListWidgetProvider::canSeeCredit() const {
  return options_.can && options_.can(QStringLiteral("allow_credit_sales"));
}

Json ClientListWidgetProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  // Blank filters are left out, so a search for spaces lists as if the field were empty.
  if (!searchedName_.trimmed().isEmpty()) body["name"] = jsonString(searchedName_);
  if (!searchedPhone_.trimmed().isEmpty()) body["phone"] = jsonString(searchedPhone_);
  return Json(std::move(body));
}

Json ClientListWidgetProvider::exportBody() const {
  JsonObject body;
  body["export"] = true;
  // The export follows the text currently typed, trimmed, whereas the list keeps to the last
  // searched text.
  if (const QString name = name_.trimmed(); !name.isEmpty()) body["name"] = jsonString(name);
  if (const QString phone = phone_.trimmed(); !phone.isEmpty()) body["phone"] = jsonString(phone);
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Client>>> ClientListWidgetProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return ClientService::list(*api_, listBody(page));
}

QCoro::Task<bool> ClientListWidgetProvider::loadClients() {
  return loader().load();
}

// Later pages must use the same filter as the first, so the typed text is fixed here; typing on
// without searching does not affect listBody.
void ClientListWidgetProvider::search() {
  searchedName_ = name_;
  searchedPhone_ = phone_;
  loader().reload();
}

void ClientListWidgetProvider::onSelectClientLocal(const Client& client, int index) {
  if (isSingleSelect()) {
    if (options_.onSelect) options_.onSelect(client);
    return;
  }
  // The index may be stale if rows moved since it was handed out, so the uuid at that position
  // must match before its tick is flipped. With 3 rows, index 3 is refused before at is called.
  if (index < 0 || index >= count() || at(index).uuid != client.uuid) return;
  Client& ticked = recordAt(index);
  ticked.isSelected = !ticked.isSelected;
  recordsChanged(index);
  notifyListeners();
}

// Ticked rows are gathered in list order from the loaded rows; with none ticked the callback
// receives an empty list.
void ClientListWidgetProvider::onSelectChecked() {
  try {
    QList<Client> checked;
    for (int i = 0; i < count(); ++i) {
      if (at(i).isSelected) checked.append(at(i));
    }
    if (options_.onSelectMany) options_.onSelectMany(checked);
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void ClientListWidgetProvider::openProfile(const Client& client) {
  Feedback* out = feedback();
  if (out == nullptr) return;
  QVariantMap arguments{{QStringLiteral("clientUuid"), client.uuid}};
  // The lambda captures nothing and takes its data as parameters, which are kept in the
  // coroutine's frame; captures would be lost when the temporary lambda is destroyed at the end of
  // this statement.
  fireAndForget([](Feedback* to, QVariantMap args) -> QCoro::Task<void> {
    QCoro::Task<QVariant> opened = to->openRoute(QStringLiteral("clients/profile"), args);
    co_await std::move(opened);
  }(out, std::move(arguments)));
}

void ClientListWidgetProvider::clientAddress(const Client& client) {
  try {
    if (openAddresses_) openAddresses_(client, isPicker());
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

// Needs manage_registrations for all four actions, the credit and prepaid views included; another
// action string does nothing.
void ClientListWidgetProvider::onMenu(const Client& client, const QString& action, int index) {
  if (!canManage()) return;
  if (action == QLatin1String("update")) {
    newClient(client, index);
  } else if (action == QLatin1String("delete")) {
    fireAndForget(alertDelete(client, index));
  } else if (action == QLatin1String("view_credit") || action == QLatin1String("view_prepaid")) {
    Feedback* out = feedback();
    if (out == nullptr) return;
    const QString route = action == QLatin1String("view_credit")
                              ? QStringLiteral("/clients/credit-profile")
                              : QStringLiteral("/clients/prepaid-profile");
    QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client)}};
    fireAndForget([](Feedback* to, QString name, QVariantMap args) -> QCoro::Task<void> {
      QCoro::Task<QVariant> opened = to->openRoute(name, args);
      co_await std::move(opened);
    }(out, route, std::move(arguments)));
  }
}

// With a client and an index this edits, without them it creates; onSaved tells the two apart by
// the index alone.
void ClientListWidgetProvider::newClient(const std::optional<Client>& client,
                                         std::optional<int> index) {
  if (!openForm_) return;
  try {
    QPointer<ClientListWidgetProvider> self(this);
    openForm_(client, [self, index](const Client& saved) {
      if (self) self->onSaved(saved, index);
    });
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

// A new client goes on top unticked, and in single-select mode is handed to the host as the
// choice. An edited one replaces the row at its index, and an index outside the list is ignored.
void ClientListWidgetProvider::onSaved(const Client& client, std::optional<int> index) {
  if (isDisposed()) return;
  if (!index) {
    Client fresh = client;
    fresh.isSelected = false;
    insertRecord(0, fresh);
    if (isSingleSelect()) {
      if (options_.onSelect) options_.onSelect(fresh);
      return;
    }
    notifyListeners();
    return;
  }
  if (*index < 0 || *index >= count()) return;
  recordAt(*index) = client;
  recordsChanged(*index);
  notifyListeners();
}

// The client is taken by value because the coroutine is suspended while the dialog is open, and a
// reference to the row could dangle by then.
QCoro::Task<void> ClientListWidgetProvider::alertDelete(Client client, int index) {
  Q_UNUSED(index);
  if (!canManage()) co_return;
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ClientListWidgetProvider> self(this);
  QString message = Translations::tr("confirmarExclusaoCliente");
  message.replace(u'#', client.name);
  QCoro::Task<AlertAnswer> asked =
      out->confirm(message, Translations::tr("excluir"), Translations::tr("cancelar"), {},
                   /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteClient(std::move(client));
}

QCoro::Task<void> ClientListWidgetProvider::deleteClient(Client client) {
  // The row is found by uuid: the list may have changed since the menu opened.
  const int index = indexWhere([&client](const Client& row) { return row.uuid == client.uuid; });
  QPointer<ClientListWidgetProvider> self(this);
  QCoro::Task<std::optional<RemoveFailure>> removing = removeRow(index, [this](Client row) {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    return ClientService::remove(*api_, row.uuid);
  });
  const std::optional<RemoveFailure> failure = co_await std::move(removing);
  Feedback* out = self ? feedback() : nullptr;
  if (!failure || out == nullptr) co_return;
  // A refusal not yet handled and with a body is shown through alertErrors; one without a body
  // shows its message as a toast, and a thrown error shows its text. A handled refusal yields an
  // empty string and so stays silent.
  if (failure->refused && !failure->refused->handled && !failure->refused->body.is_null()) {
    QCoro::Task<AlertAnswer> shown = out->alertErrors(failure->refused->body);
    co_await std::move(shown);
  } else if (const QString text =
                 failure->refused
                     ? (failure->refused->handled ? QString() : failure->refused->message)
                     : failure->thrown;
             !text.isEmpty()) {
    out->toast(text, ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ClientListWidgetProvider::alertDownloadClients() {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ClientListWidgetProvider> self(this);
  QCoro::Task<bool> asked = ReportExport::confirmExport(out);
  const bool confirmed = co_await std::move(asked);
  if (!self || !confirmed) co_return;
  co_await downloadClients();
}

QString ClientListWidgetProvider::exportFileName(const QDateTime& moment) {
  return QStringLiteral("clientes_") + moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
         QStringLiteral(".xlsx");
}

// An .xlsx file is a ZIP archive, which begins with these four bytes. A 200 reply carrying an HTML
// page fails the second test, and an error status fails the first whatever its body.
bool ClientListWidgetProvider::isWorkbook(int httpStatus, const QByteArray& bytes) {
  return httpStatus >= 200 && httpStatus < 300 && bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

QCoro::Task<void> ClientListWidgetProvider::downloadClients() {
  QPointer<ClientListWidgetProvider> self(this);
  setIsLoading(true);
  notifyListeners();
  // Failures are gathered here and shown after the loading flag is cleared, so the list isn't left
  // loading behind an open alert. An empty text means there is nothing to show.
  QString alertText;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiResult> sent = ClientService::listDownload(*api_, exportBody());
    const ApiResult result = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (result.handled || result.cancelled()) {
      // Already shown (session, maintenance), or the user's own cancel.
    } else if (!result.replied()) {
      alertText = result.message();
    } else if (isWorkbook(result.httpStatus, result.rawBody)) {
      // options_.now can supply the time used in the file name; without it the system clock is
      // used.
      const QDateTime now = options_.now ? options_.now() : QDateTime::currentDateTime();
      if (saveFile_) {
        QCoro::Task<void> saved = saveFile_(result.replyFile, exportFileName(now));
        co_await std::move(saved);
        // Saving may suspend too, so the check made after the download is repeated.
        if (!self || isDisposed()) co_return;
      }
    } else {
      // A refusal's JSON message, else a plain failure: an HTML page, an
      // empty body or anything else is never saved as a workbook.
      const QJsonDocument document = QJsonDocument::fromJson(result.rawBody);
      if (document.isObject()) {
        alertText = document.object().value(QStringLiteral("message")).toString();
      }
      if (alertText.trimmed().isEmpty()) alertText = Translations::tr("falha_ao_executar_operacao");
    }
  } catch (const std::exception& error) {
    alertText = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  setIsLoading(false);
  notifyListeners();
  if (Feedback* out = feedback(); out != nullptr && !alertText.isEmpty()) {
    QCoro::Task<AlertAnswer> shown = out->alert(alertText);
    co_await std::move(shown);
  }
}

}  // namespace zunaro
