#pragma once

namespace standin {

class StandinServer;

// GET coupons/{id}: a coupon of the caller's company (404 otherwise).
void addCouponRoutes(StandinServer& server);

}  // namespace standin
