/*
 * Makes the small labels, chips and buttons of plain forms as styled Qt widgets. Brand colours are
 * written as @primary or @tertiary and passed through KitTheme::setStyleSheet, while greys and the
 * error red are fixed values. The larger pieces build on the smaller: section labels and error
 * lines on text(), the export button on button(). What changes later, an error text or a chip's
 * choice, is set by functions that update the same widget.
 */
#include "widgets/kit/form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "translations/translations.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro::form_parts {

// Read from the theme at each call; a colour the caller keeps does not follow a later change of
// the brand.
QColor primaryColor() {
  return KitTheme::current().primary;
}

QLabel* text(const QString& content, int size, int weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(content, parent);
  // Qt's default would guess the format and could read content such as "<b>" as markup; this shows
  // it as typed.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // A text in the brand colour names it, so it follows a change of the brand.
  const bool brand = color == primaryColor();
  // HexArgb puts the alpha first, as Qt style sheets read eight digits: a section label gets
  // "color:#ff232323;font-size:15px;font-weight:600;".
  KitTheme::setStyleSheet(label,
                          QStringLiteral("color:%1;font-size:%2px;font-weight:%3;")
                              .arg(brand ? QStringLiteral("@primary") : color.name(QColor::HexArgb))
                              .arg(size)
                              .arg(weight));
  return label;
}

QLabel* sectionLabel(const QString& content, QWidget* parent) {
  return text(content, 15, 600, QColor::fromRgba(0xFF232323), parent);
}

QLabel* errorLine(QWidget* parent) {
  QLabel* line = text(QString(), 12, 500, kRed, parent);
  line->setObjectName(QStringLiteral("errorLine"));
  // Hidden to match its empty text; setError() keeps text and visibility in step from then on.
  line->hide();
  return line;
}

void setError(QLabel* line, const QString& error) {
  line->setText(error);
  // A hidden label takes no room in a layout, so the form closes up again once the error is
  // cleared.
  line->setVisible(!error.isEmpty());
}

QPushButton* helpButton(std::function<void()> onPressed, QWidget* parent) {
  auto* help = new QPushButton(QStringLiteral("?"), parent);
  help->setObjectName(QStringLiteral("helpButton"));
  help->setCursor(Qt::PointingHandCursor);
  // The style's border radius of 11 px is half of this side, which makes the button round; change
  // the two together.
  help->setFixedSize(22, 22);
  KitTheme::setStyleSheet(help,
                          QStringLiteral("QPushButton{border:1px solid @primary;border-radius:11px;"
                                         "color:@primary;font-weight:700;font-size:12px;"
                                         "background:transparent;}"));
  // The handler is moved into the connection and lives as long as the button; an empty one makes
  // the press do nothing.
  QObject::connect(help, &QPushButton::clicked, help, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
  return help;
}

QPushButton* chip(const QString& caption, QWidget* parent) {
  auto* chip = new QPushButton(caption, parent);
  chip->setCursor(Qt::PointingHandCursor);
  // A press does not change the chip's look by itself; the caller shows the choice with
  // setChipSelected().
  chip->setCheckable(false);
  setChipSelected(chip, false);
  return chip;
}

void setChipSelected(QPushButton* chip, bool selected) {
  // The property lets other code read the choice back. No style rule here depends on it, so the
  // whole sheet is swapped below.
  chip->setProperty("selected", selected);
  KitTheme::setStyleSheet(
      chip, selected
                ? QStringLiteral("QPushButton{background:@primary;color:white;"
                                 "border:1px solid @primary;border-radius:16px;"
                                 "padding:6px 14px;font-size:13px;font-weight:600;}")
                : QStringLiteral("QPushButton{background:#F1F3F6;color:#232323;"
                                 "border:1px solid #D5D9E0;border-radius:16px;padding:6px 14px;"
                                 "font-size:13px;}"
                                 "QPushButton:disabled{color:#9A9A9A;}"));
}

QPushButton* button(const QString& caption, ButtonKind kind, QWidget* parent) {
  auto* pressed = new QPushButton(caption, parent);
  pressed->setCursor(Qt::PointingHandCursor);
  // Filled, outlined and danger buttons share one least height, so they line up side by side; a
  // link needs less.
  pressed->setMinimumHeight(kind == ButtonKind::link ? 30 : 42);
  switch (kind) {
    case ButtonKind::filled:
      KitTheme::setStyleSheet(
          pressed,
          QStringLiteral("QPushButton{background:@primary;color:white;border:none;"
                         "border-radius:7px;padding:0 18px;font-size:15px;font-weight:600;}"
                         "QPushButton:disabled{background:#C9CDD3;color:#F4F4F4;}"));
      break;
    case ButtonKind::outlined:
      KitTheme::setStyleSheet(
          pressed,
          QStringLiteral("QPushButton{background:white;color:@primary;border:1px solid @primary;"
                         "border-radius:7px;padding:0 18px;font-size:15px;font-weight:600;}"
                         "QPushButton:disabled{color:#9A9A9A;border-color:#C9CDD3;}"));
      break;
    case ButtonKind::danger:
      // The red is a fixed colour and the sheet names no theme colour, so Qt's own setStyleSheet
      // is enough.
      pressed->setStyleSheet(
          QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:7px;"
                         "padding:0 18px;font-size:15px;font-weight:600;}"
                         "QPushButton:disabled{background:#E8A7A7;}")
              .arg(kRed.name()));
      break;
    case ButtonKind::link:
      KitTheme::setStyleSheet(
          pressed, QStringLiteral("QPushButton{background:transparent;color:@primary;border:none;"
                                  "font-size:14px;font-weight:600;text-align:left;padding:0;}"));
      break;
  }
  return pressed;
}

QPushButton* exportButton(QWidget* parent) {
  QPushButton* pressed = button(Translations::tr("exportar"), ButtonKind::outlined, parent);
  // Takes the place of the primary outline that button() gave; the cursor and the least height
  // from there stay.
  KitTheme::setStyleSheet(
      pressed,
      QStringLiteral("QPushButton{background:white;color:@tertiary;border:1px solid @tertiary;"
                     "border-radius:7px;padding:0 18px;font-size:15px;font-weight:600;}"
                     "QPushButton:disabled{color:#9A9A9A;border-color:#C9CDD3;}"));
  pressed->setIcon(kitBrandIcon(QStringLiteral("download"), KitThemeColor::tertiary()));
  return pressed;
}

// The label and the help button are children of the row, so deleting the row takes both along.
QWidget* labelWithHelp(const QString& label, std::function<void()> onHelp, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // On one line: the stretch after the help button leaves the label room,
  // while a wrapping label would take the narrow width of its size hint.
  QLabel* text = sectionLabel(label, row);
  text->setWordWrap(false);
  layout->addWidget(text);
  layout->addWidget(helpButton(std::move(onHelp), row));
  layout->addStretch(1);
  return row;
}

}  // namespace zunaro::form_parts
