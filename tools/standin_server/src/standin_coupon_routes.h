#pragma once

namespace standin {

class StandinServer;

// The online menu's coupons (seed "coupons") of the caller's company:
// coupons/list (code contained, `is_active`, paging), POST coupons (422
// with `errors` for a code already in use), GET, PUT (a full replacement: a
// missing optional key becomes null) and DELETE coupons/{id}; writes need
// `manage_registrations` (403 otherwise). coupons/report counts the use log
// (seed "coupon_uses", deleted coupons included) by use date.
void addCouponRoutes(StandinServer& server);

}  // namespace standin
