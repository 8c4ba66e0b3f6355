#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "models/order.h"
#include "provider/reports/paged_report_provider.h"
#include "utils/clock.h"

class QBoxLayout;
class QWidget;

namespace zunaro {

class InputApp;
class ReportOrderCardLayouts;
class ReportChoiceRow;
class ReportPaintedGrid;

// One option of a radio row: its label and the value it stands for.
struct ReportRadioChoice {
  QString label;
  int value{};
};

// A wrapping row of the reports' chip options under `into`; the one whose
// value is `checked` starts chosen, and a choice marks itself and calls
// `onChoose`.
ReportChoiceRow* addReportRadioRow(QWidget* parent, QBoxLayout* into,
                                   const std::vector<ReportRadioChoice>& choices, int checked,
                                   std::function<void(int value)> onChoose);

// The report's text field: sentence capitalisation, at most `maxLength`
// characters over up to 5 lines; Enter only drops the focus.
InputApp* reportSearchTextField(QWidget* parent, int maxLength,
                                std::function<void(const QString&)> onChanged);

// The orders reports' loading placeholder: six tiles in one column.
QWidget* reportOrdersSkeleton();

// The orders reports' grid: the holder's orders as painted cards, three to
// a row at 2 : 1, their ages from `clock`; a click on a card hands its
// order to `onOpen`. `layouts` and `clock` outlive the grid.
ReportPaintedGrid* reportOrdersGrid(const PagedReportProvider<Order>* holder,
                                    ReportOrderCardLayouts& layouts, const Clock& clock,
                                    std::function<void(const Order&)> onOpen, QWidget* parent);

}  // namespace zunaro
