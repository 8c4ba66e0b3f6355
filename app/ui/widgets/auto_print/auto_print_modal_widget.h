#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/auto_print_rule.h"
#include "models/printer.h"

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace zunaro {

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
  QComboBox* printerDropdown() const { return printerBox_; }
  QComboBox* layoutDropdown() const { return layoutBox_; }
  QComboBox* orderFilterDropdown() const { return orderBox_; }
  QComboBox* originDropdown() const { return originBox_; }
  QComboBox* itemsDropdown() const { return itemsBox_; }
  ButtonApp* addButton() const { return addButton_; }
  QList<QWidget*> ruleTiles() const { return tiles_; }

  static QString _printerLabel(const Printer& printer);

 private:
  void _syncRules();
  void _buildAddForm(QVBoxLayout* into);
  QComboBox* _buildPrinterDropdown();
  template <class Enum, std::size_t N>
  QComboBox* _buildEnumDropdown(const std::array<Enum, N>& values, Enum current);
  void _resetForm();
  QCoro::Task<void> _addRule();
  void _buildRulesList();
  QWidget* _buildRuleTile(const AutoPrintRule& rule);
  QCoro::Task<void> _removeRule(qint64 id);

  QList<Printer> printers_;
  QPointer<AutoPrintProvider> provider_;
  Feedback* feedback_;
  QList<AutoPrintRule> _rules;

  QComboBox* printerBox_{};
  QComboBox* layoutBox_{};
  QComboBox* orderBox_{};
  QComboBox* originBox_{};
  QComboBox* itemsBox_{};
  ButtonApp* addButton_{};
  QVBoxLayout* rulesLayout_{};
  QList<QWidget*> tiles_;
};

}  // namespace zunaro
