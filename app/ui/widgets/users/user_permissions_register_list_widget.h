#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

#include "models/permission_group.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/pressable.h"

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace zunaro {

class SwitchApp;
class UserPermissionsRegisterListWidgetProvider;

// One permission's row: its title, the description under it when there is
// one, and the switch. A row that is on is tinted with the primary colour
// (180 ms). The switch asks for its new value; a tap elsewhere on the row
// for the opposite of the current one.
class UserPermissionCardListPermission : public Pressable<QWidget> {
  Q_OBJECT

 public:
  static constexpr int kTintMs = 180;

  UserPermissionCardListPermission(const Permissions& permission,
                                   std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  void setGranted(bool granted);

 protected:
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool granted_{false};
  double tint_{0};
  std::function<void(bool)> onChanged_;
  SwitchApp* switch_{};
  QVariantAnimation* tintAnimation_{};
};

// One group's card: the header (shield, description, the "n/m" counter,
// the select-all box and the arrow) and, while expanded, its permissions.
// It starts collapsed; opening and closing take 220 ms.
class UserPermissionCardGroupList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kExpandMs = 220;

  UserPermissionCardGroupList(const PermissionGroup& group,
                              std::function<void(int permission, bool value)> onChanged,
                              std::function<void()> onSelectAll, QWidget* parent = nullptr);

  // Shows the group's flags again without rebuilding.
  void refreshFrom(const PermissionGroup& group);
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // Ends running animations (pictures, benchmarks).
  void finishAnimations();

  QLabel* counter() const { return counter_; }
  QWidget* header() const { return header_; }
  QWidget* selectAllButton() const { return selectAll_; }
  const QList<UserPermissionCardListPermission*>& rows() const { return rows_; }
  // The counter's fill: primary when all are on, light grey when none,
  // a tint of the primary otherwise.
  QColor counterColor() const { return counterColor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintArrow();

  QWidget* header_{};
  QLabel* counter_{};
  QWidget* selectAll_{};
  QLabel* arrow_{};
  QWidget* body_{};
  QList<UserPermissionCardListPermission*> rows_;
  QColor counterColor_;
  bool expanded_{false};
  bool allOn_{false};
  double turn_{0};
  QVariantAnimation* expand_{};
};

// The waiter's permission checklist of the employee form.
class UserPermissionsRegisterListWidget : public QWidget {
  Q_OBJECT

 public:
  // The provider stays its owner's (the form's holder).
  explicit UserPermissionsRegisterListWidget(UserPermissionsRegisterListWidgetProvider* provider,
                                             QWidget* parent = nullptr);

  UserPermissionsRegisterListWidgetProvider* provider() const { return provider_; }
  const QList<UserPermissionCardGroupList*>& cards() const { return cards_; }
  ListPages* stack() const { return stack_; }

 private:
  void refresh();

  UserPermissionsRegisterListWidgetProvider* provider_{};
  ListPages* stack_{};
  QWidget* groupsPage_{};
  QVBoxLayout* groupsLayout_{};
  QList<UserPermissionCardGroupList*> cards_;
  int shownLoad_{-1};
};

}  // namespace zunaro
