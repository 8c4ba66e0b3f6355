#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "models/user.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/pressable.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace zunaro {

class Api;
class AppScope;
class Feedback;
class KitDialog;
class KitFlatButton;
class ModalEmployeeSelectProvider;
class PickerBody;

// What the employee picker needs from its opener: where it loads, where it
// reports, and who is signed in (the card marked "voce").
struct EmployeePickerDeps {
  Api* api{};
  Feedback* feedback{};
  qint64 signedInUserId{};
};
EmployeePickerDeps employeePickerDepsFrom(AppScope& scope);

// One employee of the picker: in multiple choice a check box first, the
// photo (green frame when active, red otherwise), the name with "voce" on
// the signed-in user's card, and the type and status below. A chosen card
// has a thicker primary border and a light tint. A tap toggles it.
class EmployeeCardSelect : public Pressable<QWidget> {
  Q_OBJECT

 public:
  EmployeeCardSelect(const User& user, bool multiple, bool selected, bool isMe,
                     QWidget* parent = nullptr);

  const User& user() const { return user_; }
  QCheckBox* checkBox() const { return check_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

 Q_SIGNALS:
  void tapped();

 protected:
  void tap() override { Q_EMIT tapped(); }
  void paintEvent(QPaintEvent* event) override;

 private:
  User user_;
  bool selected_{false};
  QCheckBox* check_{};
};

// The employee picker: a dialog at most 600 wide and 80 % of the window
// high with its header (title, count and select-all in multiple choice, a
// close icon), the cards (skeleton, error and empty views as the holder's
// state says; further pages as it scrolls), and "cancelar" / "confirmar".
// It closes once: on a close button, or after the opener got its list.
class ModalEmployeeSelect : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  ModalEmployeeSelect(ModalEmployeeSelectProvider* provider, qint64 signedInUserId,
                      QWidget* parent = nullptr);

  ModalEmployeeSelectProvider* provider() const { return provider_; }
  QList<EmployeeCardSelect*> cards() const;
  QLabel* countLabel() const { return count_; }
  KitFlatButton* selectAllButton() const { return selectAll_; }

  // The picker in its dialog (object name "employeePicker"), which a tap
  // outside does not close.
  static KitDialog* open(QWidget* context, ModalEmployeeSelectProvider* provider,
                         qint64 signedInUserId);
  // Opens a picker over `deps`: `mode` "selectItem" or "selectMultiItem",
  // `preselected` marked, `onConfirm` given the answer before it closes.
  static KitDialog* pick(QWidget* context, const EmployeePickerDeps& deps, QString mode,
                         QList<User> preselected,
                         std::function<void(const QList<User>&)> onConfirm);

 Q_SIGNALS:
  // Close without an answer, or after one.
  void closeRequested();

 private:
  void refresh();

  ModalEmployeeSelectProvider* provider_{};
  qint64 signedInUserId_{};
  QLabel* count_{};
  KitFlatButton* selectAll_{};
  PickerBody* body_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
