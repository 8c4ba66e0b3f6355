#pragma once

#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace zunaro {

class ButtonAppDelete;
class ButtonAppEdit;

// Pieces the two permission catalogue screens share.
namespace permission_catalogue {

// The round badge with a record's id at the left of a row.
QLabel* idBadge(qint64 id, QWidget* parent);
// A plain text line of the row.
QLabel* line(const QString& text, int size, int weight, bool dimmed, QWidget* parent);
// A small tag ("Alias", "Grupo") followed by its value; a selectable
// monospace value when `code` is set.
QWidget* taggedValue(const QString& tag, const QString& value, bool code, QWidget* parent);

struct RowButtons {
  ButtonAppEdit* edit{};
  ButtonAppDelete* remove{};
};
// "Alterar" and, under it, "Excluir", at the right of a row.
RowButtons rowButtons(std::function<void()> onEdit, std::function<void()> onDelete,
                      QVBoxLayout* column, QWidget* parent);

}  // namespace permission_catalogue
}  // namespace zunaro
