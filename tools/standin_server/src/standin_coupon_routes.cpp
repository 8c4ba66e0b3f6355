#include <QJsonObject>

#include "standin_coupon_routes.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

// The online menu's coupons (seed "coupons"): coupons/{id}.
namespace standin {

using namespace Qt::Literals::StringLiterals;

void addCouponRoutes(StandinServer& server) {
  server.route("GET", u"coupons/{id}"_s, [&server](const StandinRequest& request) {
    auto* sessions = server.findChild<StandinSessions*>();
    const qint64 userId = sessions ? sessions->userFor(request) : 0;
    if (userId == 0) return StandinReply::error(401, u"Unauthenticated."_s);
    const qint64 companyId =
        server.store().row(u"users"_s, userId).value("company_id"_L1).toInteger();
    bool number = false;
    const qint64 id = request.args.value(0).toLongLong(&number);
    const QJsonObject coupon = number ? server.store().row(u"coupons"_s, id) : QJsonObject();
    if (coupon.isEmpty() || coupon.value("company_id"_L1).toInteger() != companyId) {
      return StandinReply::error(404, u"Cupom não encontrado"_s);
    }
    return StandinReply::envelope(coupon);
  });
}

}  // namespace standin
