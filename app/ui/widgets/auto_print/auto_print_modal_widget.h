#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/auto_print_rule.h"
#include "models/printer.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class KitChoiceDropdown;

class AutoPrintProvider;
class ButtonApp;
class Feedback;

// The automatic printing rules: an add form (printer, document, order type,
// origin, items) and the stored rules, each with its delete button and, when
// its printer is gone, a note that it has none. Works
// directly on the provider; every change is stored at once. The printers
// on offer are fixed when the sheet opens.
class AutoPrintModalWidget : public QWidget {
  Q_OBJECT
 public:
  AutoPrintModalWidget(QList<Printer> printers, AutoPrintProvider* provider, Feedback* feedback,
                       QWidget* parent = nullptr);
  ~AutoPrintModalWidget() override;

  const QList<Printer>& printers() const { return printers_; }
  const QList<AutoPrintRule>& rules() const { return _rules; }

  // The form's controls and the rule tiles, for tests.
  KitChoiceDropdown* printerDropdown() const { return printerBox_; }
  KitChoiceDropdown* layoutDropdown() const { return layoutBox_; }
  KitChoiceDropdown* orderFilterDropdown() const { return orderBox_; }
  KitChoiceDropdown* originDropdown() const { return originBox_; }
  KitChoiceDropdown* itemsDropdown() const { return itemsBox_; }
  ButtonApp* addButton() const { return addButton_; }
  QList<QWidget*> ruleTiles() const { return tiles_; }

  static QString _printerLabel(const Printer& printer);

 private:
  void _syncRules();
  void _buildAddForm(QVBoxLayout* into);
  KitChoiceDropdown* _buildPrinterDropdown();
  template <class Enum, std::size_t N>
  KitChoiceDropdown* _buildEnumDropdown(const std::array<Enum, N>& values, Enum current);
  void _resetForm();
  QCoro::Task<void> _addRule();
  void _buildRulesList();
  QWidget* _buildRuleTile(const AutoPrintRule& rule);
  QCoro::Task<void> _removeRule(qint64 id);

  QList<Printer> printers_;
  QPointer<AutoPrintProvider> provider_;
  Feedback* feedback_;
  QList<AutoPrintRule> _rules;

  KitChoiceDropdown* printerBox_{};
  KitChoiceDropdown* layoutBox_{};
  KitChoiceDropdown* orderBox_{};
  KitChoiceDropdown* originBox_{};
  KitChoiceDropdown* itemsBox_{};
  ButtonApp* addButton_{};
  QVBoxLayout* rulesLayout_{};
  QList<QWidget*> tiles_;
};

}  // namespace zunaro
