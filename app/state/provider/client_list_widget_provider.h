#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/client.h"
#include "provider/record_list_provider.h"
#include "service/api/reply_file.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The client list's state, for the clients screen and for the pickers: the
// company's clients page by page (45 a page), searched by name and phone on
// Enter or "buscar" only, ticked in the multiple picker (ticks live on the
// loaded rows: a later page keeps them, a new search drops them), created
// and edited through the client form, deleted at once and put back when the
// server refuses or the call fails, and exported as a workbook.
class ClientListWidgetProvider : public RecordListProvider<Client> {
 public:
  using OnSelect = std::function<void(const Client& client)>;
  using OnSelectMany = std::function<void(const QList<Client>& clients)>;
  using Permission = std::function<bool(const QString& alias)>;
  // Shows the client form for `client` (none: a new one). The form calls
  // `onSaved` with what the server saved; the opener has closed the form's
  // sheet by then.
  using OpenForm = std::function<void(const std::optional<Client>& client,
                                      std::function<void(const Client& saved)> onSaved)>;
  // Shows the client's addresses; `selecting` while the list is a picker.
  using OpenAddresses = std::function<void(const Client& client, bool selecting)>;
  // Asks where to save the export and copies it there.
  using SaveFile = std::function<QCoro::Task<void>(ReplyFile file, QString suggestedName)>;

  struct Options {
    // None: managing clients; "selectItem" or "selectMultiItem": a picker.
    std::optional<QString> requestAction;
    OnSelect onSelect;               // "selectItem"
    OnSelectMany onSelectMany;       // "selectMultiItem"
    Permission can;                  // hasAdminPermission of the session
    std::function<QDateTime()> now;  // the export's file name; default: the clock
  };

  // Starts loading page 1 at once.
  ClientListWidgetProvider(Api* api, Feedback* feedback, Options options,
                           QObject* parent = nullptr);

  Api* api() const { return api_; }
  const std::optional<QString>& requestAction() const { return options_.requestAction; }
  bool isSingleSelect() const { return options_.requestAction == QLatin1String("selectItem"); }
  bool isMultiSelect() const { return options_.requestAction == QLatin1String("selectMultiItem"); }
  bool isPicker() const { return options_.requestAction.has_value(); }
  QList<Client> items() const { return rows(); }
  // Row actions: "manage_registrations"; the credit badge and action:
  // "allow_credit_sales".
  bool canManage() const;
  bool canSeeCredit() const;

  // The two search fields, as typed.
  const QString& nameSearch() const { return name_; }
  const QString& phoneSearch() const { return phone_; }
  void setNameSearch(const QString& text) { name_ = text; }
  void setPhoneSearch(const QString& text) { phone_ = text; }

  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }
  void setOpenAddresses(OpenAddresses open) { openAddresses_ = std::move(open); }
  void setSaveFile(SaveFile save) { saveFile_ = std::move(save); }

  // The list body of page `page` for the search fields as they stand:
  // `name` and `phone` as typed, each only when its trimmed text is not
  // empty.
  Json listBody(int page) const;
  // The export body: `export` true and the trimmed search fields, each
  // only when not empty; no paging.
  Json exportBody() const;

  // Page 1 for the search fields as they stand now ("buscar", Enter,
  // retry, pull to refresh). Later pages repeat this search.
  void search();
  // The error page's retry: the search as the fields stand.
  void reload() override { search(); }
  [[nodiscard]] QCoro::Task<bool> loadClients();

  // A tap on a row: hands the client over ("selectItem") or flips its tick.
  void onSelectClientLocal(const Client& client, int index);
  // "selecionar": the ticked rows in list order, possibly none.
  void onSelectChecked();
  void openProfile(const Client& client);
  void clientAddress(const Client& client);
  // "update", "delete", "view_credit" or "view_prepaid" of a row.
  void onMenu(const Client& client, const QString& action, int index);
  // The form for a new client (no client) or for the row at `index`.
  void newClient(const std::optional<Client>& client = std::nullopt,
                 std::optional<int> index = std::nullopt);
  // What the form saved: a new client goes on top (and is picked at once in
  // "selectItem"), an edited one replaces its row.
  void onSaved(const Client& client, std::optional<int> index);
  [[nodiscard]] QCoro::Task<void> alertDelete(Client client, int index);
  // Takes the client's row off at once and asks the server; a refusal or an
  // exception puts it back where it was.
  [[nodiscard]] QCoro::Task<void> deleteClient(Client client);
  [[nodiscard]] QCoro::Task<void> alertDownloadClients();
  // Saves only a workbook: a 2xx reply whose body starts as a zip file.
  [[nodiscard]] QCoro::Task<void> downloadClients();
  // The file name offered for an export made at `moment`.
  static QString exportFileName(const QDateTime& moment);
  // Whether these bytes of a reply of this status are a workbook to save.
  static bool isWorkbook(int httpStatus, const QByteArray& bytes);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Client>>> fetchPage(int page);
  void toastError(const QString& text) {
    if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::error);
  }

  Api* api_{};
  Options options_;
  QString name_;
  QString phone_;
  // The search the loaded pages belong to; later pages repeat it.
  QString searchedName_;
  QString searchedPhone_;
  OpenForm openForm_;
  OpenAddresses openAddresses_;
  SaveFile saveFile_;
};

}  // namespace zunaro
