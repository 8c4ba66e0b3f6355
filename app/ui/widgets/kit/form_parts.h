#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace zunaro::form_parts {

// Small pieces of the plain forms: labels, the error line, the help button,
// chips and buttons in the brand colour (the payment forms, the list body's
// add button, the form frame).

// A label of plain text in the given size, weight and colour.
QLabel* text(const QString& content, int size, int weight, const QColor& color,
             QWidget* parent = nullptr);
// A section label ("descricao", "taxa" ...): 15 px, semi-bold.
QLabel* sectionLabel(const QString& content, QWidget* parent = nullptr);
// The red error line under a field; hidden while `error` is empty.
QLabel* errorLine(QWidget* parent = nullptr);
void setError(QLabel* line, const QString& error);
// A round "?" button that runs `onPressed`.
QPushButton* helpButton(std::function<void()> onPressed, QWidget* parent = nullptr);
// A choice chip; `selected` highlights it in the primary colour.
QPushButton* chip(const QString& caption, QWidget* parent = nullptr);
void setChipSelected(QPushButton* chip, bool selected);
// A plain button: filled (primary), outlined or in the error colour.
enum class ButtonKind { filled, outlined, danger, link };
QPushButton* button(const QString& caption, ButtonKind kind, QWidget* parent = nullptr);
// The list screens' "exportar": outlined in the brand's tertiary colour with
// the download icon, one look wherever a list exports.
QPushButton* exportButton(QWidget* parent = nullptr);
// A row holding `label` and a help button beside it.
QWidget* labelWithHelp(const QString& label, std::function<void()> onHelp,
                       QWidget* parent = nullptr);

// The primary colour of the forms.
QColor primaryColor();
inline const QColor kGreen = QColor::fromRgba(0xFF1B7F3B);
inline const QColor kOrange = QColor::fromRgba(0xFFE07B00);
inline const QColor kDarkGrey = QColor::fromRgba(0xFF5A5A5A);
inline const QColor kRed = QColor::fromRgba(0xFFD32F2F);

}  // namespace zunaro::form_parts
