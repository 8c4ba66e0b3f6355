#pragma once

#include <QWidget>

#include "models/order.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class Feedback;
class InputApp;
class KitText;
class SplitAccountWidgetProvider;

// The bill split sheet's content: what is still due, each person's share
// once divided, the people field and "dividir_a_conta".
class SplitAccountWidget : public HolderView<QWidget, SplitAccountWidgetProvider> {
  Q_OBJECT

 public:
  explicit SplitAccountWidget(SplitAccountWidgetProvider* provider, QWidget* parent = nullptr);

  // Opens the sheet "dividir_a_conta" over `context`'s window; the user
  // closes it.
  static BottomSheetDialog* openSheet(QWidget* context, Order order, Feedback* feedback);

  KitText* dueText() const { return due_; }
  // Hidden until the first division.
  QWidget* shareBox() const { return shareBox_; }
  KitText* shareText() const { return share_; }
  InputApp* peopleField() const { return people_; }
  ButtonApp* splitButton() const { return split_; }

 private:
  void refresh();

  KitText* due_{};
  QWidget* shareBox_{};
  KitText* share_{};
  InputApp* people_{};
  ButtonApp* split_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
