#pragma once

#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "provider/record_list_provider.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The failure rules both catalogue lists follow: a failed page 1 is the
// error page, a failed later page shows the reply's errors and keeps the
// rows, an exception on any page shows its toast and the error page.
inline PagedListRules permissionCatalogueRules(Feedback* feedback) {
  PagedListRules rules;
  rules.laterPage = PagedListRules::LaterPage::AlertList;
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  rules.showErrorList = [feedback](const Json& body) {
    if (feedback != nullptr) fireAndForget(feedback->alertErrors(body));
  };
  return rules;
}

// "Você tem certeza que deseja excluir a permissão '<name>'?", asked with
// "Excluir" and "Cancelar" under "Atenção".
inline QString permissionCatalogueQuestion(const QString& name) {
  return QStringLiteral("Você tem certeza que deseja excluir a permissão '") + name +
         QStringLiteral("'?");
}

// One of the maker's staff's permission catalogues (`Service`'s records),
// 45 a page from page 1 at once: added and changed in the form's dialog,
// deleted after a confirmation that quotes the record's name.
template <typename T, typename Service>
class PermissionCatalogueListProvider : public RecordListProvider<T> {
 public:
  using OnSaved = typename RecordListProvider<T>::OnSaved;
  // Shows the form for `record` (none: an empty one); the form calls
  // `onSaved` with what the server saved and its dialog closes.
  using OpenForm = std::function<void(std::optional<T> record, OnSaved onSaved)>;
  // What the delete question calls the record.
  using Name = QString (*)(const T& record);

  PermissionCatalogueListProvider(Api* api, Feedback* feedback, Name name, QObject* parent)
      : RecordListProvider<T>(
            feedback, [api](int page) { return fetch(api, page); },
            [api](T record) { return remove(api, std::move(record)); },
            permissionCatalogueRules(feedback), parent),
        name_(name) {
    fireAndForget(this->loadItems());
  }

  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

  // The form for `record` (none: a new one); the saved record replaces the
  // row at `index`, or is appended without one.
  void onRegister(std::optional<T> record = std::nullopt, std::optional<int> index = std::nullopt) {
    if (!openForm_) return;
    try {
      openForm_(std::move(record), this->savedInto(index));
    } catch (const std::exception& error) {
      if (Feedback* out = this->feedback())
        out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }

  // Asks, then deletes the row at `index`.
  [[nodiscard]] QCoro::Task<void> alertConfirmDelete(int index) {
    if (index < 0 || index >= this->count()) co_return;
    QCoro::Task<void> asked = this->confirmRemove(
        index, permissionCatalogueQuestion(name_(this->at(index))), QStringLiteral("Excluir"),
        QStringLiteral("Cancelar"), QStringLiteral("Atenção"));
    co_await std::move(asked);
  }

 private:
  static QCoro::Task<ApiReply<ApiPage<T>>> fetch(Api* api, int page) {
    if (api == nullptr) throw std::runtime_error("Api não inicializada");
    JsonObject body;
    body["page"] = page;
    body["per_page"] = 45;
    return Service::list(*api, Json(std::move(body)));
  }

  static QCoro::Task<ApiReply<Json>> remove(Api* api, T record) {
    if (api == nullptr) throw std::runtime_error("Api não inicializada");
    return Service::remove(*api, record.id);
  }

  Name name_{};
  OpenForm openForm_;
};

}  // namespace zunaro
