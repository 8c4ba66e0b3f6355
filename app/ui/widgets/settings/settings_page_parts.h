#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/configuration.h"

class QVBoxLayout;

namespace zunaro {

class SettingsScreenProvider;
class SwitchApp;

// The building blocks the settings pages share.
namespace settings_page {

QString trKey(const char* key);

// A card of the UI kit with its header (icon and title key); rows go into
// `body`.
struct Card {
  QWidget* card{};
  QVBoxLayout* body{};
};
Card card(const char* iconName, const char* titleKey, QWidget* parent,
          QList<QWidget*> actions = {});

// The header button that opens a card's explanation ("atencao").
QWidget* attentionButton(std::function<void()> onPressed);

// A rounded, tinted box with a text (and a warning sign when `warning`);
// without either, an empty box for the owner's own layout.
class NoteBox : public QWidget {
 public:
  NoteBox(const QString& text, QColor tint, QWidget* parent, bool warning = false);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor tint_;
};
inline const QColor kNoteBlue = QColor::fromRgba(0xFFE8F1FB);
inline const QColor kNoteRed = QColor::fromRgba(0xFFFDE8E8);
inline const QColor kNoteOrange = QColor::fromRgba(0xFFFFF1E0);

// A label above a switch whose row shows the description; a tap hands the
// new value to onChanged (the page writes the copy).
SwitchApp* switchRow(QVBoxLayout* body, const QString& label, const QString& description,
                     std::function<void(bool)> onChanged, QWidget* parent);

// One switch of a settings page: its card, label, description and the
// setting it shows.
struct SwitchRow {
  const char* card;
  const char* label;
  const char* description;
  bool Configuration::*key;
};
// The switch that shows `key`, where switches[i] shows rows[i].
SwitchApp* switchOf(const QList<SwitchRow>& rows, const QList<SwitchApp*>& switches,
                    bool Configuration::*key);
// Each switch set to its setting in `configuration`.
void showSwitches(const QList<SwitchRow>& rows, const QList<SwitchApp*>& switches,
                  const Configuration& configuration);

// A field's filter letting through only digits and the two decimal
// separators: any other character refuses the edit.
QString decimalCharsOnly(const QString& before, const QString& after);

// A card of a page of switches: its title key and icon name.
struct CardEntry {
  const char* key;
  const char* icon;
};

// The column a settings page lays its cards in, top to bottom.
QVBoxLayout* pageColumn(QWidget* page);

// What a tap on a row's switch does.
using ChangeFor = std::function<std::function<void(bool)>(const SwitchRow&)>;
// The plain tap: the setting written in the screen's copy, then shown.
std::function<void(bool)> writeToCopy(SettingsScreenProvider* settings, bool Configuration::*key);

// The switches of the rows on `cardKey`, in table order, in `card`, each
// named "switch_<label>" and appended to `switches`; `placed` runs after
// each (a page adds what stands below a switch).
void addSwitches(const QList<SwitchRow>& rows, const char* cardKey, const Card& card,
                 const ChangeFor& changeFor, QList<SwitchApp*>& switches,
                 const std::function<void(const SwitchRow&)>& placed = {});

// A label (with a help mark after it when `onHelp` is given), an
// explanation (when not empty) and room for a field below.
void fieldHeading(QVBoxLayout* body, const QString& label, const QString& explanation,
                  QWidget* parent, std::function<void()> onHelp = {});

}  // namespace settings_page
}  // namespace zunaro
