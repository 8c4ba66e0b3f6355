#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include <QPointer>

#include <functional>
#include <memory>

#include "models/client.h"
#include "provider/client_addresses_list_widget_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/pressable.h"

class QVBoxLayout;

namespace zunaro {

class Api;
class BottomSheetDialog;
class Feedback;
class KitDialog;
class KitFlatButton;

// What the address screens send requests and messages through.
struct ClientAddressDeps {
  Api* api{};
  Feedback* feedback{};
};

// One address: its description (when it has one), the one-line address and,
// for the principal one, a green "principal" badge. A click calls onTap.
class ClientCardListAddress : public Pressable<QFrame> {
  Q_OBJECT

 public:
  ClientCardListAddress(ClientAddress address, std::function<void()> onTap,
                        QWidget* parent = nullptr);
  const ClientAddress& address() const { return address_; }
  QWidget* principalBadge() const { return badge_; }

 protected:
  bool isTappable() const override { return bool(onTap_); }
  void tap() override { onTap_(); }

 private:
  ClientAddress address_;
  std::function<void()> onTap_;
  QWidget* badge_{};
};

// A client's addresses under a header with "adicionar" and "fechar": the
// placeholder while loading, the error page with retry, the cards, or the
// empty page with its own add button.
// Not on RecordListBody: the few addresses of one client come in one reply
// and the sheet or dialog holding them grows to fit the cards, so the body's
// scroll area, paging and add button have nothing to do; its pages are the
// kit's ListPages.
class ClientAddressesListWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over; onClose closes what holds it.
  ClientAddressesListWidget(ClientAddressesListWidgetProvider* provider,
                            std::function<void()> onClose, QWidget* parent = nullptr);

  ClientAddressesListWidgetProvider& provider() const { return *provider_; }
  const QList<ClientCardListAddress*>& cards() const { return cards_; }
  KitFlatButton* addButton() const { return add_; }
  KitFlatButton* closeButton() const { return close_; }
  ListPages* body() const { return stack_; }

  // The holder's collaborators: the add form opens in a sheet over the
  // widget `over` points at when it is asked for.
  static ClientAddressesListWidgetProvider::Deps providerDeps(
      ClientAddressDeps deps, std::shared_ptr<QPointer<QWidget>> over);
  // The new-order form's picker: a dialog a tap outside does not close, in
  // select mode; a tapped address goes to onPick and closes it.
  static KitDialog* pick(QWidget* context, ClientAddressDeps deps, const Client& client,
                         std::function<void(const ClientAddress&)> onPick);
  // The client list's sheet (no top bar, not closed by a tap outside); a
  // tapped card does nothing there.
  static BottomSheetDialog* openSheet(QWidget* context, ClientAddressDeps deps,
                                      const Client& client, bool selectMode);

 private:
  void refresh();

  ClientAddressesListWidgetProvider* provider_{};
  std::function<void()> onClose_;
  ListPages* stack_{};
  QWidget* list_{};
  QVBoxLayout* listLayout_{};
  KitFlatButton* add_{};
  KitFlatButton* close_{};
  QList<ClientCardListAddress*> cards_;
  HolderLink holderLink_;
};

}  // namespace zunaro
