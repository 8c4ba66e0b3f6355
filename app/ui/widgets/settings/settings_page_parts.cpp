/*
 * Builds the cards, headings, switch rows and note boxes a settings page is put together from, and
 * moves switch values between those rows and a Configuration. A page calls card() for a header
 * with an empty body below it, then addSwitches() fills that body from a table and appends the new
 * switches to the page's list. showSwitches() writes a configuration into the switches; a tap goes
 * the other way, through the callback the page supplies, such as the one from writeToCopy(). Rows
 * and switches are paired by position alone, so the list has to follow the table's order.
 */
#include "widgets/settings/settings_page_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "provider/settings_screen_provider.h"
#include "translations/translations.h"
#include "widgets/kit/action_button.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/top_card.h"

namespace zunaro::settings_page {

QString trKey(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

Card card(const char* iconName, const char* titleKey, QWidget* parent, QList<QWidget*> actions) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  TopCard::Options top;
  top.icon = KitPainting::icon(QString::fromLatin1(iconName));
  top.title = trKey(titleKey);
  top.actions = std::move(actions);
  column->addWidget(new TopCard(top, content));
  // The rows get a widget of their own so that the margins apply to them and not to the header,
  // which spans the card's full width.
  auto* rows = new QWidget(content);
  auto* body = new QVBoxLayout(rows);
  body->setContentsMargins(20, 12, 20, 18);
  body->setSpacing(6);
  column->addWidget(rows);
  auto* holder = new CardApp(content, parent);
  // Named after the untranslated key, so the card can be found by the same name in any language.
  holder->setObjectName(QStringLiteral("settingsCard_") + QString::fromLatin1(titleKey));
  return {holder, body};
}

// `label` becomes the heading above and `description` the switch's own label. The heading gets an
// empty explanation, as the description would otherwise stand there twice.
SwitchApp* switchRow(QVBoxLayout* body, const QString& label, const QString& description,
                     std::function<void(bool)> onChanged, QWidget* parent) {
  fieldHeading(body, label, QString(), parent);
  SwitchAppOptions options;
  options.label = description;
  options.onChanged = std::move(onChanged);
  auto* row = new SwitchApp(options, parent);
  body->addWidget(row);
  return row;
}

// Made without a parent, so the caller has to place it, for example among the actions passed to
// card().
QWidget* attentionButton(std::function<void()> onPressed) {
  ActionButton::Options options;
  options.text = trKey("atencao");
  options.tooltip = trKey("atencao");
  options.icon = KitPainting::icon(QStringLiteral("info"));
  options.onPressed = std::move(onPressed);
  auto* button = new ActionButton(options);
  button->setObjectName(QStringLiteral("attentionButton"));
  return button;
}

NoteBox::NoteBox(const QString& text, QColor tint, QWidget* parent, bool warning)
    : QWidget(parent), tint_(tint) {
  // Without a text the owner lays out its own content.
  if (text.isEmpty() && !warning) return;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(8);
  if (warning) {
    // An empty widget that holds a 20 by 20 place in the row; paintEvent() looks it up by name and
    // draws the icon there.
    auto* sign = new QWidget(this);
    sign->setFixedSize(20, 20);
    sign->setObjectName(QStringLiteral("noteWarningSign"));
    row->addWidget(sign, 0, Qt::AlignTop);
  }
  AppTextStyle::NormalText style;
  style.size = 14;
  style.color = QColor::fromRgba(0xFF3A3A3A);
  KitText* line = AppTextStyle::normalText(text, style);
  line->setParent(this);
  line->setObjectName(QStringLiteral("noteText"));
  row->addWidget(line, 1);
}

void NoteBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint_);
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
  // geometry() is relative to the sign's parent. It can be used here unchanged because the sign is
  // a direct child of this box.
  if (auto* sign = findChild<QWidget*>(QStringLiteral("noteWarningSign"))) {
    paintKitIcon(painter, KitIcon::ErrorFilled, QRectF(sign->geometry()),
                 QColor::fromRgba(0xFFE08A00));
  }
}

void fieldHeading(QVBoxLayout* body, const QString& label, const QString& explanation,
                  QWidget* parent, std::function<void()> onHelp) {
  AppTextStyle::LabelText heading;
  heading.size = 15;
  heading.paddingTop = 8;
  heading.help = std::move(onHelp);
  QWidget* title = AppTextStyle::labelText(label, heading);
  title->setParent(parent);
  body->addWidget(title);
  if (explanation.isEmpty()) return;
  AppTextStyle::NormalText text;
  text.size = 14;
  text.color = QColor::fromRgba(0xFF5A5A5A);
  KitText* line = AppTextStyle::normalText(explanation, text);
  line->setParent(parent);
  body->addWidget(line);
}

// Gives nullptr for a key that is not in the table, and also for one whose switch has not been
// added yet, since value() tolerates an index past the end.
SwitchApp* switchOf(const QList<SwitchRow>& rows, const QList<SwitchApp*>& switches,
                    bool Configuration::*key) {
  for (int i = 0; i < rows.size(); ++i) {
    if (rows.at(i).key == key) return switches.value(i);
  }
  return nullptr;
}

void showSwitches(const QList<SwitchRow>& rows, const QList<SwitchApp*>& switches,
                  const Configuration& configuration) {
  // Stops at the shorter of the two lists, so a page with part of its switches built can be shown.
  for (int i = 0; i < rows.size() && i < switches.size(); ++i) {
    switches.at(i)->setValue(configuration.*(rows.at(i).key));
  }
}

QVBoxLayout* pageColumn(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);
  return column;
}

// The configuration is fetched at the tap, not when the page is built, and notify() follows the
// write so that listeners read the new value. The raw pointer requires `settings` to outlive the
// switch.
std::function<void(bool)> writeToCopy(SettingsScreenProvider* settings, bool Configuration::*key) {
  return [settings, key](bool value) {
    settings->configuration().*key = value;
    settings->notify();
  };
}

void addSwitches(const QList<SwitchRow>& rows, const char* cardKey, const Card& card,
                 const ChangeFor& changeFor, QList<SwitchApp*>& switches,
                 const std::function<void(const SwitchRow&)>& placed) {
  for (const SwitchRow& row : rows) {
    // Compares the text, as equal literals may have different addresses.
    if (qstrcmp(row.card, cardKey) != 0) continue;
    SwitchApp* toggle =
        switchRow(card.body, trKey(row.label), trKey(row.description), changeFor(row), card.card);
    toggle->setObjectName(QStringLiteral("switch_") + QString::fromLatin1(row.label));
    // The list grows in the order the cards are filled. With rows on cards A, B, A, filling A
    // first would put row 2 at index 1, and showSwitches() would give it row 1's value; rows of
    // one card must therefore stand together, and cards be filled in table order.
    switches.append(toggle);
    if (placed) placed(row);
  }
}

// One refused character drops the whole edit: "12" changed to "12a" stays "12", while "12,5" and
// an emptied field pass. The order and number of separators are not looked at.
QString decimalCharsOnly(const QString& before, const QString& after) {
  for (QChar c : after) {
    if (!c.isDigit() && c != u'.' && c != u',') return before;
  }
  return after;
}

}  // namespace zunaro::settings_page
