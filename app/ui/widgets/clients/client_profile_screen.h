#pragma once

#include <QList>
#include <QVariant>

#include "widgets/clients/client_profile_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ClientProfileScreenProvider;

// The route "clients/profile": a client's header with the verification
// badges, personal data (a row is copied by a click), the open credit, the
// prepaid balance and the ordering activity, in one centred column.
class ClientProfileScreen : public ClientProfileFrame {
  Q_OBJECT

 public:
  ClientProfileScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over.
  ClientProfileScreen(ClientProfileScreenProvider* provider, ToolbarDeps toolbar,
                      QWidget* parent = nullptr);
  ~ClientProfileScreen() override;

  ClientProfileScreenProvider& provider() const { return *provider_; }
  // The parts shown now (null while hidden or not built).
  QWidget* header() const { return header_; }
  QList<QLabel*> badges() const;
  // The personal data rows: the label key per row, in order.
  QList<QWidget*> personalRows() const { return personalRows_; }
  QWidget* creditSection() const { return credit_; }
  QPushButton* creditButton() const { return creditButton_; }
  QWidget* prepaidSection() const { return prepaid_; }
  QWidget* activitySection() const { return activity_; }
  void pullToRefresh();

 private:
  void refresh();
  void rebuild();

  ClientProfileScreenProvider* provider_{};
  QWidget* content_{};
  QVBoxLayout* cards_{};
  QWidget* header_{};
  QWidget* badgeRow_{};
  QList<QWidget*> personalRows_;
  QWidget* credit_{};
  QPushButton* creditButton_{};
  QWidget* prepaid_{};
  QPushButton* prepaidButton_{};
  QWidget* activity_{};
  class PullToRefresh* pull_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
