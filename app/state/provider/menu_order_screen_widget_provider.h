#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "models/company.h"
#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/print/print_context.h"

namespace zunaro {

class Feedback;
class SharePlugin;

// What the order menu reads of the session: the user's rights, the company
// (for the shared text) and the system's share sheet.
struct MenuOrderSession {
  // Alias → whether the signed-in user holds it; empty: holds nothing.
  std::function<bool(const QString&)> hasPermission;
  // The company, its configuration and the clock of the shared text.
  PrintContext printContext;
  SharePlugin* share{};
  Feedback* feedback{};
};

// The state of the order menu sheet: the order it opened for, the entries
// the user may see and the text share, which it does itself.
class MenuOrderScreenWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  enum class Action { cashChange, transfer, reopen, shareText, savePdf };
  struct Entry {
    Action action;
    QString titleKey;
    QString subtitleKey;  // empty: no second line
    QString icon;         // kit icon name; empty with `image`
    QString image;        // resource path of a leading image
    bool disabled{false};
  };

  MenuOrderScreenWidgetProvider(Order order, MenuOrderSession session, QObject* parent = nullptr);

  const Order& order() const { return order_; }
  // The listed entries in order; those whose condition fails are left out.
  std::vector<Entry> entries() const;
  // Shares the held order as plain text; the sheet stays open.
  void shareText();

 private:
  bool allows(const char* alias) const;

  Order order_;
  MenuOrderSession session_;
};

}  // namespace zunaro
