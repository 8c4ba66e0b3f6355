#pragma once

#include <QString>

#include <functional>

class QLayout;
class QWidget;

namespace zunaro {

class KitDialog;

// The look the small pickers share: a titled list of tappable rows in a kit
// dialog.
namespace picker_rows {

// A row with a title and an optional second line; a tap runs onTap.
QWidget* row(const QString& objectName, const QString& title, const QString& subtitle,
             std::function<void()> onTap, QWidget* parent);
// A caption for an empty list.
QWidget* empty(const QString& text, QWidget* parent);
// The dialog holding `content` under `title`, `maxWidth` wide at most.
KitDialog* dialog(QWidget* context, const QString& objectName, const QString& title,
                  QWidget* content, int maxWidth, bool barrierDismissible);

}  // namespace picker_rows
}  // namespace zunaro
