#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace zunaro {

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
Card card(const char* iconName, const char* titleKey, QWidget* parent);

// A label above a switch whose row shows the description; a tap hands the
// new value to onChanged (the page writes the copy).
SwitchApp* switchRow(QVBoxLayout* body, const QString& label, const QString& description,
                     std::function<void(bool)> onChanged, QWidget* parent);

// A label, an explanation (when not empty) and room for a field below.
void fieldHeading(QVBoxLayout* body, const QString& label, const QString& explanation,
                  QWidget* parent);

}  // namespace settings_page
}  // namespace zunaro
