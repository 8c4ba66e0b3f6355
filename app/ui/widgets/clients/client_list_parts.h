#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zunaro::client_list_parts {

// The search field of the credit and prepaid lists: a rounded box with the
// hint, no search button.
QLineEdit* searchField(const QString& hint, QWidget* parent);

}  // namespace zunaro::client_list_parts
