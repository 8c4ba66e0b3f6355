#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/client.h"
#include "models/payment_method.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/toolbar_app.h"

class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class Api;
class Feedback;
class InputClicable;

// The column of a client screen, edge to edge, with the bar titled `title`
// at its top.
QVBoxLayout* clientScreenColumn(QWidget* screen, const QString& title, ToolbarDeps toolbar);

// The client a client route was opened for (its "client" argument).
Client routeClient(const QVariant& arguments);

// The payment method field of a client's money form, in `slot`'s layout:
// `method`'s name (else the hint to tap) and `error`; a tap runs `onTap`.
// `field` is made again only when the name or the error changed.
void showMethodField(InputClicable*& field, QWidget* slot, const QString& objectName,
                     const std::optional<PaymentMethod>& method, const QString& error,
                     std::function<void()> onTap);

// Opens the payment method picker over `context` (`hidden` types left out)
// and hands the first method chosen to `picked`; nothing once `context` is
// gone.
std::function<void(std::function<void(const PaymentMethod&)> picked)> oneMethodPicker(
    QWidget* context, Api* api, Feedback* feedback, QList<PaymentMethodTypeEnum> hidden = {});

// What a client's profile screens share: the bar over a stack of a six-row
// skeleton, the error page (its button retries) and the scroll area the
// screen fills, in that order.
class ClientProfileFrame : public QWidget {
  Q_OBJECT

 public:
  // The page stack: skeleton, error, page.
  ListPages* body() const { return stack_; }

 protected:
  ClientProfileFrame(const QString& title, ToolbarDeps toolbar, std::function<void()> retry,
                     QWidget* parent);

  QScrollArea* scroll() const { return scroll_; }
  // The skeleton while loading, else the error page when `failed`, else
  // the page; true when the page is shown.
  bool showPage(bool loading, bool failed);

 private:
  ListPages* stack_{};
  QScrollArea* scroll_{};
};

}  // namespace zunaro
