#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/payment_method.h"
#include "provider/paged_list_holder.h"

namespace zunaro {

class Api;
class Feedback;

// The payment method picker's state: the company's methods page by page,
// less the hidden types, and the choice handed to the opener. "selectItem"
// hands over the tapped method; "selectMultiItem" the ticked ones. The
// picker never closes itself: openers close it in their callback.
class PaymentMethodWidgetSelectProvider : public PagedListHolder<PaymentMethod> {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<PaymentMethod>&)>;

  // Starts loading page 1 at once. Without an Api nothing can load: the
  // error page shows.
  PaymentMethodWidgetSelectProvider(Api* api, Feedback* feedback, OnSelect onSelect,
                                    QString requestAction,
                                    QList<PaymentMethodTypeEnum> hiddenTypes = {},
                                    QObject* parent = nullptr);

  const QString& requestAction() const { return requestAction_; }
  bool isMultiple() const { return requestAction_ == QLatin1String("selectMultiItem"); }
  const QList<PaymentMethodTypeEnum>& hiddenTypes() const { return hiddenTypes_; }
  const QList<PaymentMethod>& items() const { return items_; }

  // Single choice: a list holding `tapped`. Multiple choice: the ticked
  // methods in list order (maybe none).
  void onSelected(const std::optional<PaymentMethod>& tapped = std::nullopt);
  // Ticks or unticks the row at `index`.
  void selectCatgeory(bool value, int index);
  // The payment method list, over the picker.
  void openMethods();

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> fetchPage(int page);
  void applyPage(QList<PaymentMethod> rows, bool replace);

  Api* api_{};
  OnSelect onSelect_;
  QString requestAction_;
  QList<PaymentMethodTypeEnum> hiddenTypes_;
  QList<PaymentMethod> items_;
};

}  // namespace zunaro
