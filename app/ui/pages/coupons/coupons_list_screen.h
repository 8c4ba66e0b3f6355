#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "models/coupon.h"
#include "provider/coupons_list_screen_provider.h"
#include "utils/clock.h"
#include "widgets/coupon/coupon_card_list.h"
#include "widgets/kit/record_list_screen.h"

class QPushButton;

namespace zunaro {

class AppScope;
class KitIconButton;
class SearchBox;
class SearchBoxProvider;

// The route "/coupons/list": the coupons searched by code and filtered by
// state, switched on and off, deleted after a confirmation and added or
// edited in the form's dialog; the top bar opens the coupons report.
class CouponsListScreen : public RecordListScreen<CouponsListScreenProvider, CouponCardList> {
  Q_OBJECT

 public:
  explicit CouponsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over; `clock` is the cards' "now".
  CouponsListScreen(CouponsListScreenProvider* provider, ToolbarDeps toolbar, Clock clock = {},
                    QWidget* parent = nullptr);

  // 0 all, 1 active, 2 inactive.
  QPushButton* chip(int index) const { return chips_[index]; }
  // None for a user who may not read reports.
  KitIconButton* reportButton() const { return report_; }

 protected:
  // F5 reloads, as the pull-down does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build(ToolbarDeps toolbar);
  void showChips();
  QWidget* makeCard(int index);

  Clock clock_;
  bool canManage_{false};
  SearchBoxProvider* searchProvider_{};
  QPushButton* chips_[3]{};
  KitIconButton* report_{};
  std::shared_ptr<QPointer<QWidget>> context_{std::make_shared<QPointer<QWidget>>()};
};

// The coupon list's collaborators from the scope: the REST client, the
// feedback, the user's rights and the form's dialog over the screen in
// `context`.
CouponsListDeps couponsListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
