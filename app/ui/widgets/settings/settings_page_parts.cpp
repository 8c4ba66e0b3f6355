#include "widgets/settings/settings_page_parts.h"

#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/top_card.h"

namespace zunaro::settings_page {

QString trKey(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

Card card(const char* iconName, const char* titleKey, QWidget* parent) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  TopCard::Options top;
  top.icon = KitPainting::icon(QString::fromLatin1(iconName));
  top.title = trKey(titleKey);
  column->addWidget(new TopCard(top, content));
  auto* rows = new QWidget(content);
  auto* body = new QVBoxLayout(rows);
  body->setContentsMargins(20, 12, 20, 18);
  body->setSpacing(6);
  column->addWidget(rows);
  auto* holder = new CardApp(content, parent);
  holder->setObjectName(QStringLiteral("settingsCard_") + QString::fromLatin1(titleKey));
  return {holder, body};
}

SwitchApp* switchRow(QVBoxLayout* body, const QString& label, const QString& description,
                     std::function<void(bool)> onChanged, QWidget* parent) {
  AppTextStyle::LabelText heading;
  heading.size = 15;
  heading.paddingTop = 8;
  QWidget* title = AppTextStyle::labelText(label, heading);
  title->setParent(parent);
  body->addWidget(title);
  SwitchAppOptions options;
  options.label = description;
  options.onChanged = std::move(onChanged);
  auto* row = new SwitchApp(options, parent);
  body->addWidget(row);
  return row;
}

void fieldHeading(QVBoxLayout* body, const QString& label, const QString& explanation,
                  QWidget* parent) {
  AppTextStyle::LabelText heading;
  heading.size = 15;
  heading.paddingTop = 8;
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

}  // namespace zunaro::settings_page
