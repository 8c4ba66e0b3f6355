#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <type_traits>

#include "models/cash_register.h"
#include "provider/notifier_default.h"
#include "provider/optimistic_removal.h"
#include "provider/paged_list_loader.h"
#include "utils/json.h"
#include "utils/post_once.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// Cash-in entries and withdrawals are twins: a paged list with a form in a
// dialog and a delete that takes the card off at once. Everything they do
// alike lives in these two templates; the names the screens use are the
// classes at the end of this file.

// What the list hands the form it opens.
template <typename Record>
struct CashMovementFormHooks {
  // A record saved and read back: appended at the end, the dialog closed.
  std::function<void(const Record&)> onSave;
  // A save whose reply held no record: the dialog closed, the list read again.
  std::function<void()> onSavedWithoutRecord;
  // A save whose outcome was unknown: the list shown is read again.
  std::function<void()> reloadList;
};

// The form of one cash movement: a value of at least 0.01 and a reason of
// at least 10 characters (trimmed); a withdrawal also says whether it is
// taken from the cash fund. One request per press; while it runs the form
// is busy and a press does nothing. The movement is posted once
// (`postOnce`): when the reply is lost (no reply, a cut one, a time-out)
// nothing is sent again; the form says the movement may have been recorded
// and the list is read back before another save. When the list shows a
// movement that was not there before the press, the form says it was
// recorded and clears.
template <typename Record>
class CashMovementRegisterWidgetProvider : public NotifierDefault {
 public:
  static constexpr bool kWithdrawal = std::is_same_v<Record, CashWithdrawal>;
  static constexpr int kMinReason = 10;

  CashMovementRegisterWidgetProvider(Api* api, Feedback* feedback,
                                     CashMovementFormHooks<Record> hooks,
                                     QObject* parent = nullptr);

  OptionalErrorField& value() { return value_; }
  OptionalErrorField& description() { return description_; }
  // The withdrawal's switch: taken from the cash fund.
  bool removeCashier() const { return removeCashier_; }
  void setRemoveCashier(bool value);
  // The last save's reply was lost; the list is (being) read again.
  bool mayHaveBeenRecorded() const { return mayHaveBeenRecorded_; }
  // The list read after a lost reply shows the movement: the form was
  // cleared.
  bool wasRecorded() const { return wasRecorded_; }
  // The list has not been read since a lost reply: "salvar" reads it
  // instead of sending.
  bool mustReload() const { return posting_.mustReadBack(); }

  // Checks the fields and sends the movement; nothing while a save (or the
  // read after a lost one) runs.
  [[nodiscard]] QCoro::Task<void> save();

  // The body of a movement that passed the checks.
  static Json body(double value, const QString& description, bool removeCashier);
  // What a record read back must match to be the movement sent.
  static QString postingOf(double value, const QString& description, bool removeCashier);
  // A record of the list as the read-back compares it.
  static PostingTrace traceOf(const Record& record);
  // The message under the reason of this twin.
  static QString missingReasonText();

 private:
  // Reads one page of the list for the posting's read-back.
  [[nodiscard]] QCoro::Task<ApiReply<PostingPage>> readPage(int page);

  Api* api_{};
  CashMovementFormHooks<Record> hooks_;
  OptionalErrorField value_;
  OptionalErrorField description_;
  bool removeCashier_{false};
  bool mayHaveBeenRecorded_{false};
  bool wasRecorded_{false};
  PostingState posting_;
};

// The list of one kind of cash movement, 45 a page, in the server's order;
// any page that fails shows the error page (its retry asks for that page
// again) after the reply's error list. Adding appends at the end without a
// reload; deleting takes the card off at once and puts it back, found by
// id, when the server refuses or the call fails.
template <typename Record>
class CashMovementListScreenProvider : public NotifierDefault {
 public:
  // Shows the form in a dialog; the form calls the hooks.
  using OpenForm = std::function<void(CashMovementFormHooks<Record> hooks)>;
  // Closes the form's dialog.
  using CloseForm = std::function<void()>;

  // Starts loading page 1 at once.
  CashMovementListScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);

  Api* api() const { return api_; }
  const QList<Record>& items() const { return items_; }

  // Set by the screen: how the form is shown and closed.
  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }
  void setCloseForm(CloseForm close) { closeForm_ = std::move(close); }

  // The page the paging names (page 1 replaces, a later one appends); also
  // the error page's retry.
  [[nodiscard]] QCoro::Task<void> load();
  // Pull to refresh: page 1 again, replacing the list.
  void refresh();
  // Page 1 again; answers whether it loaded.
  [[nodiscard]] QCoro::Task<bool> reloadFromStart();
  // The list scrolled near its end.
  void loadMore();
  void addItems(QList<Record> records);
  // Opens the form for a new record.
  void newCashMovement();
  // Asks, then deletes.
  [[nodiscard]] QCoro::Task<void> confirmDelete(Record record, int position);
  // The card goes at once; it comes back when the server refuses or the
  // call fails. The record is found by id, not by `position`.
  [[nodiscard]] QCoro::Task<void> _deleteCashWithdrawal(Record record, int position);

  // The text of the delete question.
  static QString deleteQuestion(double value);

  void dispose() override;

 private:
  PagedListRules rules();
  void onSaved(const Record& record);

  Api* api_{};
  OpenForm openForm_;
  CloseForm closeForm_;
  QList<Record> items_;
  PagedListLoader<Record> loader_;
  OptimisticRemoval<Record, qint64> removal_;
};

extern template class CashMovementRegisterWidgetProvider<CashDeposit>;
extern template class CashMovementRegisterWidgetProvider<CashWithdrawal>;
extern template class CashMovementListScreenProvider<CashDeposit>;
extern template class CashMovementListScreenProvider<CashWithdrawal>;

// The cash-in entries ("/cash-flow/deposit").
class CashDepositListScreenProvider : public CashMovementListScreenProvider<CashDeposit> {
 public:
  using CashMovementListScreenProvider::CashMovementListScreenProvider;
  [[nodiscard]] QCoro::Task<void> loadDepositis() { return load(); }
  void newCashDeposit() { newCashMovement(); }
};

// The withdrawals ("/cash-flow/withdrawal").
class CashWithdrawalListScreenProvider : public CashMovementListScreenProvider<CashWithdrawal> {
 public:
  using CashMovementListScreenProvider::CashMovementListScreenProvider;
  [[nodiscard]] QCoro::Task<void> loadWithdrawals() { return load(); }
  void newCashWithdrawal() { newCashMovement(); }
};

using CashDepositRegisterWidgetProvider = CashMovementRegisterWidgetProvider<CashDeposit>;
using CashWithdrawalRegisterWidgetProvider = CashMovementRegisterWidgetProvider<CashWithdrawal>;

}  // namespace zunaro
