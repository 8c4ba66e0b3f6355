/*
 * Builds a styled one-line search input with a placeholder and a clear button; it connects no
 * signals, so the caller must listen for typing and run the search itself.
 */
#include "widgets/clients/client_list_parts.h"

#include <QLineEdit>

namespace zunaro::client_list_parts {

QLineEdit* searchField(const QString& hint, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QStringLiteral("clientSearch"));
  field->setPlaceholderText(hint);
  field->setClearButtonEnabled(true);
  field->setMinimumHeight(42);
  field->setStyleSheet(QStringLiteral(
      "QLineEdit{background:white;border:1px solid #D5D9E0;border-radius:10px;padding:0 12px;"
      "font-size:14px;}QLineEdit:focus{border-color:#5B6BF0;}"));
  return field;
}

}  // namespace zunaro::client_list_parts
