#pragma once

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;

namespace zunaro {

class CategoryRegisterWidgetProvider;
class InputApp;
class KitDialog;
class SwitchApp;

// The category form: the emoji icon (typed, one character kept, or picked
// from the emoji sheet), the name, the three visibility switches and
// "salvar".
class CategoryRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit CategoryRegisterWidget(CategoryRegisterWidgetProvider* provider,
                                  QWidget* parent = nullptr);

  CategoryRegisterWidgetProvider& provider() const { return *provider_; }
  InputApp* iconField() const { return icon_; }
  InputApp* nameField() const { return name_; }
  QPushButton* emojiButton() const { return emoji_; }
  SwitchApp* activeSwitch() const { return active_; }
  SwitchApp* onlineSwitch() const { return online_; }
  SwitchApp* tableSwitch() const { return table_; }
  // The empty icon field's hint (a faded, grey 🍔).
  QLabel* iconHint() const { return iconHint_; }

  // The form in a dialog (object name "categoryRegister") that a tap outside
  // does not close; its close button closes it without saving.
  static KitDialog* open(QWidget* context, CategoryRegisterWidgetProvider* provider);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void placeIconHint();

  CategoryRegisterWidgetProvider* provider_{};
  InputApp* icon_{};
  QLabel* iconHint_{};
  InputApp* name_{};
  QPushButton* emoji_{};
  SwitchApp* active_{};
  SwitchApp* online_{};
  SwitchApp* table_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
