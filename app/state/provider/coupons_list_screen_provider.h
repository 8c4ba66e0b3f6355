#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/coupon.h"
#include "provider/admin_list_deps.h"
#include "provider/notifier_default.h"
#include "provider/record_list_provider.h"
#include "provider/search_debounce.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// What the coupon form hands back: the stored coupon, or none when the
// server stored it without answering it (the list then reloads).
using CouponOnSave = std::function<void(const std::optional<Coupon>& saved)>;

struct CouponsListDeps : AdminListDeps {
  // Shows the coupon form for `coupon` (none: a new one); the form calls
  // `onSave`, the opener closes it after.
  std::function<void(const std::optional<Coupon>& coupon, CouponOnSave onSave)> openForm{};
  // The search's wait; none: the event loop's timer.
  std::function<std::unique_ptr<DebounceTimer>()> makeTimer{};
};

// The coupon list's state: the coupons page by page under the typed code
// (700 ms after the last key) and the active filter, the optimistic switch
// and delete (replies find their coupon by id), and the form's saves (a new
// coupon on top, an edited one in place).
class CouponsListScreenProvider : public RecordListProvider<Coupon> {
  Q_DISABLE_COPY(CouponsListScreenProvider)

 public:
  static constexpr int kPageSize = 45;
  static constexpr int kSearchWaitMs = 700;

  explicit CouponsListScreenProvider(CouponsListDeps deps, bool startAtOnce = true,
                                     QObject* parent = nullptr);
  ~CouponsListScreenProvider() override;

  QList<Coupon> coupons() const { return rows(); }
  // None: every coupon; true: active only; false: inactive only.
  const std::optional<bool>& activeFilter() const { return activeFilter_; }
  // The searched code, trimmed (sent when not empty).
  const QString& searchCode() const { return searchCode_; }
  bool canManage() const;
  // Whether the coupons report may be opened (the reports permission).
  bool canOpenReport() const;

  // The page the paging names.
  [[nodiscard]] QCoro::Task<bool> loadCoupons();
  // The pull-down (F5): page 1 again.
  void refresh();
  Json listBody(int page) const;

  // The search box's text, on every change, its button and its clear.
  void onSearchChanged(const QString& text);
  // A chip: stores the filter, page 1 again (also for the selected chip).
  void setActiveFilter(std::optional<bool> value);

  // The card's switch: shown at once, sent as the coupon's whole state,
  // put back when refused or on an exception.
  [[nodiscard]] QCoro::Task<void> toggleActive(Coupon coupon, int index, bool value);
  // "update" or "delete" from a card's menu; anything else is not built.
  void popUpMenuClick(const Coupon& coupon, int index, const QString& choice);
  [[nodiscard]] QCoro::Task<void> alertDelete(Coupon coupon, int index);
  [[nodiscard]] QCoro::Task<void> deleteCoupon(Coupon coupon, int index);
  // The form for `coupon` (none: a new one); only for users who may manage.
  void openRegister(const std::optional<Coupon>& coupon = std::nullopt,
                    std::optional<int> index = std::nullopt);
  void onSaved(const std::optional<Coupon>& saved, std::optional<qint64> editedId);
  void openReport();

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Coupon>>> fetchPage(int page);
  int indexOfId(qint64 id) const;

  CouponsListDeps deps_;
  QString typed_;
  QString searchCode_;
  std::optional<bool> activeFilter_;
  SearchDebounce search_;
};

}  // namespace zunaro
