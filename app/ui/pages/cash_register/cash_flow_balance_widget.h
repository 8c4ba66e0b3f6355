#pragma once

#include <QWidget>

#include "utils/clock.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"
#include "widgets/kit/list_pages.h"

class QLabel;

namespace zunaro {

class Api;
class CashFlowBalanceWidgetProvider;
class ErrorPage;
class Feedback;
class KitDialog;
class KitIconButton;
class SimpleSkeleton;

// What the cash-fund popup uses.
struct CashFundPopupDeps {
  Api* api{};
  Feedback* feedback{};
  Clock clock{};
};

// The cash-fund popup's content: loading rows, the error page with its
// retry, or the balance with the time of its last change and the time it
// was read. The title bar with its close button stays over every state.
class CashFlowBalanceWidget : public HolderView<QWidget, CashFlowBalanceWidgetProvider> {
  Q_OBJECT

 public:
  // Takes the holder over.
  explicit CashFlowBalanceWidget(CashFlowBalanceWidgetProvider* provider,
                                 QWidget* parent = nullptr);

  CashFlowBalanceWidgetProvider& provider() const;
  ListPages* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  QWidget* balanceView() const { return balance_; }
  QLabel* valueLabel() const { return value_; }
  QLabel* updatedLabel() const { return updated_; }
  QLabel* loadedLabel() const { return loaded_; }
  KitIconButton* closeButton() const { return close_; }

  // Opens the popup in a dialog that a press outside it does not close; its
  // close button and Esc do, in every state.
  static KitDialog* open(QWidget* context, const CashFundPopupDeps& deps);

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();

  ListPages* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  QWidget* balance_{};
  QLabel* value_{};
  QLabel* updated_{};
  QLabel* loaded_{};
  KitIconButton* close_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
