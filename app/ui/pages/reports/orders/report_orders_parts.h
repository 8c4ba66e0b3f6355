#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QRadioButton;
class QWidget;

namespace zunaro {

class InputApp;

// One option of a radio row: its label and the value it stands for.
struct ReportRadioChoice {
  QString label;
  int value{};
};

// A wrapping row of radio options (four to a line) under `into`; the one
// whose value is `checked` starts chosen, and a choice calls `onChoose`.
// Answers the options in order.
QList<QRadioButton*> addReportRadioRow(QWidget* parent, QBoxLayout* into,
                                       const std::vector<ReportRadioChoice>& choices, int checked,
                                       std::function<void(int value)> onChoose);

// The report's text field: sentence capitalisation, at most `maxLength`
// characters over up to 5 lines; Enter only drops the focus.
InputApp* reportSearchTextField(QWidget* parent, int maxLength,
                                std::function<void(const QString&)> onChanged);

// The orders reports' loading placeholder: six tiles in one column.
QWidget* reportOrdersSkeleton();

}  // namespace zunaro
