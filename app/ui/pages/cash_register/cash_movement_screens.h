#pragma once

#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "models/cash_register.h"
#include "pages/cash_register/cash_register_screen.h"
#include "provider/cash_movement_providers.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/painted_row.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class ErrorPage;
class InputApp;
class LoadingMore;
class PullToRefresh;
class SimpleSkeleton;
class SwitchApp;

// What a movement's card shows.
struct CashMovementCardFacts {
  qint64 id{};
  double value{};
  QString description;
  QDateTime createdAt;
  bool withdrawal{false};
  bool removeCashier{false};

  static CashMovementCardFacts of(const CashDeposit& deposit);
  static CashMovementCardFacts of(const CashWithdrawal& withdrawal);
};

// A movement's card, painted as one row (a page of them is added at a
// time): a stripe and an arrow badge in the twin's colour, the amount, the
// time, the reason, for a withdrawal taken from the fund the
// "subtrai_do_caixa" pill, and the delete button, the row's one target.
class CashMovementCard : public PaintedRow {
  Q_OBJECT

 public:
  explicit CashMovementCard(CashMovementCardFacts facts, QWidget* parent = nullptr);

  const CashMovementCardFacts& facts() const { return facts_; }
  const QString& amountText() const { return amount_; }
  const QString& timeText() const { return time_; }
  const QString& reasonText() const { return reason_; }
  bool showsPill() const { return facts_.withdrawal && facts_.removeCashier; }
  QColor color() const;
  // Where the delete button is drawn; a click there asks to delete.
  QRect deleteRect() const;

  QSize sizeHint() const override;
  // The delete button.
  QList<Target> targets() const override;

 Q_SIGNALS:
  void deleteRequested();

 protected:
  void paintRow(QPainter& p, const State& state) override;
  QString rowToolTip() const override { return facts_.description; }
  double focusRadius(int target) const override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  CashMovementCardFacts facts_;
  QString amount_;
  QString time_;
  QString reason_;
};

// `CashDepositCardList`: a cash-in entry's card, green with the arrow down.
class CashDepositCardList : public CashMovementCard {
  Q_OBJECT

 public:
  explicit CashDepositCardList(const CashDeposit& deposit, QWidget* parent = nullptr)
      : CashMovementCard(CashMovementCardFacts::of(deposit), parent) {}
};

// `CashWithDrawalCardList`: a withdrawal's card, red with the arrow up.
class CashWithDrawalCardList : public CashMovementCard {
  Q_OBJECT

 public:
  explicit CashWithDrawalCardList(const CashWithdrawal& withdrawal, QWidget* parent = nullptr)
      : CashMovementCard(CashMovementCardFacts::of(withdrawal), parent) {}
};

// The form's view: the value, the withdrawal's switch, the reason, a note
// when the last reply was lost, and the frame's "cancelar" / "salvar".
class CashMovementRegisterView : public FormFrame {
  Q_OBJECT

 public:
  InputApp* valueField() const { return value_; }
  InputApp* descriptionField() const { return description_; }
  // Null for a cash-in entry.
  SwitchApp* removeCashierSwitch() const { return switch_; }
  QLabel* uncertainNote() const { return note_; }
  AlertButtons* buttons() const { return alertButtons(); }
  // What "cancelar" does (and Esc with it): asks to close, unless a save or
  // the read after a lost reply runs.
  void cancel() {
    if (!isBusy()) Q_EMIT closeRequested();
  }

 Q_SIGNALS:
  void closeRequested();

 protected:
  CashMovementRegisterView(FormFrameOptions options, QWidget* parent)
      : FormFrame(std::move(options), parent) {}
  virtual bool isBusy() const = 0;

  InputApp* value_{};
  InputApp* description_{};
  SwitchApp* switch_{};
  QLabel* note_{};
};

// `CashDepositRegisterWidget` / `CashWithdrawalRegisterWidget`.
template <typename Record>
class CashMovementRegisterWidget : public CashMovementRegisterView {
 public:
  using Provider = CashMovementRegisterWidgetProvider<Record>;

  // Takes the holder over.
  explicit CashMovementRegisterWidget(Provider* provider, QWidget* parent = nullptr);

  Provider& provider() const { return *provider_; }

 protected:
  bool isBusy() const override;

 private:
  void refresh();

  Provider* provider_{};
  HolderLink holderLink_;
};

using CashDepositRegisterWidget = CashMovementRegisterWidget<CashDeposit>;
using CashWithdrawalRegisterWidget = CashMovementRegisterWidget<CashWithdrawal>;

// The list screen of one twin: loading rows, the error page, the cards or
// the empty view; a round "+" button, pulled down to refresh, the next page
// near the end.
class CashMovementListView : public QWidget {
  Q_OBJECT

 public:
  ListPages* views() const { return stack_; }
  SimpleSkeleton* skeleton() const { return stack_->skeleton(); }
  ErrorPage* errorPage() const { return stack_->errorPage(); }
  ErrorPage* emptyView() const { return empty_; }
  QScrollArea* list() const { return scroll_; }
  const QList<CashMovementCard*>& cards() const { return cards_; }
  QWidget* addButton() const { return add_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  // The open form's dialog; null when none.
  KitDialog* formDialog() const { return dialog_; }

 protected:
  explicit CashMovementListView(QWidget* parent) : QWidget(parent) {}
  void resizeEvent(QResizeEvent* event) override;
  void placeAddButton();

  ListPages* stack_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  QVBoxLayout* cardColumn_{};
  LoadingMore* loadingMore_{};
  QList<CashMovementCard*> cards_;
  QWidget* add_{};
  PullToRefresh* pull_{};
  QPointer<KitDialog> dialog_;
};

template <typename Record>
struct CashMovementTypes;
template <>
struct CashMovementTypes<CashDeposit> {
  using List = CashDepositListScreenProvider;
  using Card = CashDepositCardList;
};
template <>
struct CashMovementTypes<CashWithdrawal> {
  using List = CashWithdrawalListScreenProvider;
  using Card = CashWithDrawalCardList;
};

template <typename Record>
class CashMovementListScreen : public CashMovementListView {
 public:
  using Provider = typename CashMovementTypes<Record>::List;

  // Starts loading page 1 at once.
  explicit CashMovementListScreen(CashRegisterScreenDeps deps, QWidget* parent = nullptr);

  Provider& provider() const { return *provider_; }

 private:
  void refresh();
  void syncCards();
  void openForm(CashMovementFormHooks<Record> hooks);

  CashRegisterScreenDeps deps_;
  Provider* provider_{};
  HolderLink holderLink_;
};

// The route "/cash-flow/deposit".
class CashDepositListScreen : public CashMovementListScreen<CashDeposit> {
  Q_OBJECT

 public:
  explicit CashDepositListScreen(CashRegisterScreenDeps deps, QWidget* parent = nullptr)
      : CashMovementListScreen(std::move(deps), parent) {}
};

// The route "/cash-flow/withdrawal".
class CashWithdrawalListScreen : public CashMovementListScreen<CashWithdrawal> {
  Q_OBJECT

 public:
  explicit CashWithdrawalListScreen(CashRegisterScreenDeps deps, QWidget* parent = nullptr)
      : CashMovementListScreen(std::move(deps), parent) {}
};

extern template class CashMovementRegisterWidget<CashDeposit>;
extern template class CashMovementRegisterWidget<CashWithdrawal>;
extern template class CashMovementListScreen<CashDeposit>;
extern template class CashMovementListScreen<CashWithdrawal>;

}  // namespace zunaro
