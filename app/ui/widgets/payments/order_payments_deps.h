#pragma once

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class PendingPayments;
class UrlLauncherPlugin;

// What the payment dialog and the dialogs it opens (method picker, pay by
// item, Pix) work with, given by whoever opens it: the REST client, the
// feedback, the signed-in session (company, configuration, user; none: no
// company data shown), the link launcher and, from the order view, the
// payments still waiting for their reply.
struct OrderPaymentsDeps {
  Api* api{};
  Feedback* feedback{};
  const AuthProvider* session{};
  UrlLauncherPlugin* launcher{};
  PendingPayments* pending{};
};

}  // namespace zunaro
