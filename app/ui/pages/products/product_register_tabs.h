#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace zunaro {

class ComboItemsManagerWidget;
class Feedback;
class InputApp;
class ProductOptionGroupsSection;
class ProductRegisterPageProvider;
class ProductTypeSelectorWidget;
class SwitchApp;

// The product form's two scrolling tabs, "produto" and "delivery", and the
// labelled fields, switches and cards they are made of, each field and
// switch writing to the form's holder. The page shows the holder's state in
// them; the hosts are where the page puts the parts it rebuilds.
class ProductRegisterTabs {
 public:
  // `page` parents the tabs; `pickOptionGroups` opens the option-group picker.
  ProductRegisterTabs(QWidget* page, ProductRegisterPageProvider& provider, Feedback* feedback,
                      std::function<void()> pickOptionGroups);

  // An empty box whose row layout holds one rebuilt child.
  static QWidget* hostWidget(QWidget* parent);

  QScrollArea* buildProductTab();
  QScrollArea* buildDeliveryTab();

  InputApp* field(const QString& name) const { return fields_.value(name); }
  SwitchApp* switchNamed(const QString& name) const { return switches_.value(name); }
  QWidget* section(const QString& name) const { return sections_.value(name); }
  ProductTypeSelectorWidget* typeSelector() const { return typeSelector_; }
  ComboItemsManagerWidget* comboEditor() const { return combo_; }
  ProductOptionGroupsSection* optionGroups() const { return groups_; }
  QWidget* stockMoveButton() const { return stockMove_; }
  QWidget* photoSquare() const { return photo_; }
  QLabel* photoView() const { return photoView_; }
  QPushButton* photoRemove() const { return photoRemove_; }
  QWidget* categoryHost() const { return categoryHost_; }
  QWidget* valuationHost() const { return valuationHost_; }
  QWidget* sectorHost() const { return sectorHost_; }

 private:
  QWidget* labelled(const QString& label, QWidget* field, std::function<void()> onHelp = {});
  InputApp* addField(const QString& name, InputApp* field);
  SwitchApp* addSwitch(const QString& name, SwitchApp* item);
  QWidget* card(QWidget* parent);
  void help(const char* title, const char* text);
  // Adds to `card` the `heading` (with the help of `helpTitle` and
  // `helpText` when given) over the switch `name` saying `text`.
  SwitchApp* addHeadedSwitch(QWidget* card, const char* heading, const char* helpTitle,
                             const char* helpText, const QString& name, const char* text,
                             std::function<void(bool)> onChanged);

  QWidget* page_;
  ProductRegisterPageProvider& provider_;
  Feedback* feedback_;
  std::function<void()> pickOptionGroups_;
  QWidget* photo_{};
  QLabel* photoView_{};
  QPushButton* photoRemove_{};
  QWidget* categoryHost_{};
  QWidget* valuationHost_{};
  QWidget* sectorHost_{};
  ProductTypeSelectorWidget* typeSelector_{};
  ComboItemsManagerWidget* combo_{};
  ProductOptionGroupsSection* groups_{};
  QWidget* stockMove_{};
  QHash<QString, InputApp*> fields_;
  QHash<QString, SwitchApp*> switches_;
  QHash<QString, QWidget*> sections_;
};

}  // namespace zunaro
