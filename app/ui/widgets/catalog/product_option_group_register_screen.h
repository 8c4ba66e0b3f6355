#pragma once

#include <QList>

#include <functional>
#include <optional>

#include "models/product_option_group.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QPushButton;
class QVBoxLayout;

namespace zunaro {

class AlertButtons;
class Api;
class Feedback;
class InputApp;
class KitDialog;
class OptionDraft;
class ProductOptionGroupRegisterProvider;
class SwitchApp;

// The option group form: name and selection type, the required switch with
// the selection limits (multiple and quantity types), and the option rows.
class ProductOptionGroupRegisterScreen : public FormFrame {
  Q_OBJECT

 public:
  // The screen takes the holder over; `close` is cancel's action.
  ProductOptionGroupRegisterScreen(ProductOptionGroupRegisterProvider* provider,
                                   std::function<void()> close, QWidget* parent = nullptr);

  ProductOptionGroupRegisterProvider& provider() const { return *provider_; }
  InputApp* nameField() const { return name_; }
  // The selection type's dropdown (rebuilt when the type changes).
  QWidget* typeBox() const { return type_; }
  SwitchApp* requiredSwitch() const { return required_; }
  QWidget* limitsBlock() const { return limits_; }
  InputApp* minField() const { return min_; }
  InputApp* maxField() const { return max_; }
  QPushButton* addOptionButton() const { return addOption_; }
  // One widget per option row, in order ("optionRow").
  const QList<QWidget*>& optionRows() const { return rows_; }
  AlertButtons* buttons() const { return alertButtons(); }

 private:
  void refresh();
  void rebuildRows();
  void rebuildType();

  ProductOptionGroupRegisterProvider* provider_{};
  InputApp* name_{};
  QWidget* type_{};
  QVBoxLayout* typeHolder_{};
  OptionGroupSelectionTypeEnum shownType_{};
  SwitchApp* required_{};
  QWidget* limits_{};
  InputApp* min_{};
  InputApp* max_{};
  QPushButton* addOption_{};
  QVBoxLayout* rowsLayout_{};
  QList<QWidget*> rows_;
  QList<const OptionDraft*> shownDrafts_;
  bool shownQuantity_{false};
  HolderLink holderLink_;
};

// Opens the form (dialog "optionGroupRegister", 750 wide, content 600 high)
// over the window of `parent` for `group` (none: a new one). The saved group
// goes to `onSaved`, which closes the dialog; cancel closes it too.
KitDialog* openProductOptionGroupRegister(
    QWidget* parent, Api* api, Feedback* feedback, const std::optional<ProductOptionGroup>& group,
    std::function<void(const std::optional<ProductOptionGroup>&)> onSaved);

}  // namespace zunaro
