#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/payment_method.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_holder.h"
#include "provider/payment_method_register_widget_provider.h"

namespace zunaro {

class Api;
class Feedback;

// The payment method list's state: the company's methods page by page, the
// add and edit form merged back in place, and the delete, which removes the
// row at once and puts it back when the server refuses or the call fails.
class PaymentMethodListScreenProvider : public PagedListHolder<PaymentMethod> {
  Q_OBJECT

 public:
  using Permission = std::function<bool(const QString& alias)>;
  // Opens the form for `method` (none: a new one) at list position `index`;
  // the form calls `onSave` with what the server saved.
  using OpenForm =
      std::function<void(const std::optional<PaymentMethod>& method, std::optional<int> index,
                         PaymentMethodRegisterWidgetProvider::OnSave onSave)>;

  // Starts loading page 1 at once.
  PaymentMethodListScreenProvider(Api* api, Feedback* feedback,
                                  std::optional<QString> requestAction, Permission can,
                                  QObject* parent = nullptr);

  Api* api() const { return api_; }
  const std::optional<QString>& requestAction() const { return requestAction_; }
  bool isMultiSelect() const { return requestAction_ == QStringLiteral("selectMultiItem"); }
  const QList<PaymentMethod>& items() const { return items_; }
  // Counts every change of the rows other than a page appended at the end
  // and a tick (a view that sees it unchanged keeps its rows).
  quint64 rowsRevision() const { return rowsRevision_; }
  // Whether the user may add, edit and delete ("manage_registrations").
  bool canManage() const;

  // Set by the screen: how the form is shown.
  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

  void checkItem(bool value, int index);
  // "update" or "delete" from a row's menu.
  void popUpMenuClick(const PaymentMethod& method, int index, const QString& action);
  void updatePaymentMethod(const std::optional<PaymentMethod>& method = std::nullopt,
                           std::optional<int> index = std::nullopt);
  // What the form hands back: appended (no index) or replacing its row; no
  // method (a new one that may be stored) reads the list again.
  void onSaved(const std::optional<PaymentMethod>& saved, std::optional<int> index);
  [[nodiscard]] QCoro::Task<void> alertDelete(PaymentMethod method, int index);
  // Takes the method's row (found by id) off at once and asks the server;
  // a refusal or an exception puts it back in its place.
  [[nodiscard]] QCoro::Task<void> deletePaymentMethod(PaymentMethod method, int index);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> fetchPage(int page);

  Api* api_{};
  std::optional<QString> requestAction_;
  Permission can_;
  OpenForm openForm_;
  QList<PaymentMethod> items_;
  OptimisticRemoval<PaymentMethod, qint64> removal_;
  quint64 rowsRevision_{0};
};

}  // namespace zunaro
