/*
 * Builds the settings screen's navigation column. A fixed table of pages becomes a stack of
 * clickable rows, and a divider sets off one more row that runs the log callback. A row paints its
 * own highlight and icon and reports a click or key press through the callback it was built with;
 * it does not select itself. The highlight moves when setCurrent is called on the menu, which
 * compares a row's position with the page enum's number, so the caller has to follow onSelect with
 * setCurrent.
 */
#include "widgets/settings/settings_side_menu_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// The key does double duty: it is the translation key of the row's text and the suffix of its
// object name, so renaming it changes both.
struct SideMenuPage {
  SettingsPageEnum page;
  const char* icon;
  const char* key;
};

// The order is part of the logic: setCurrent and pageItem use int(page) as the index into the rows
// built from this table. The entry at index 2, for example, lights up for the page whose enum
// number is 2, so a new page must go in at its enum position.
constexpr SideMenuPage kSideMenuPages[] = {
    {SettingsPageEnum::controls, "tune", "controles"},
    {SettingsPageEnum::printer, "print", "impressao"},
    {SettingsPageEnum::pix, "payments", "pagamentos"},
    {SettingsPageEnum::delivery, "two_wheeler", "delivery"},
};

const QColor kSideMenuInk = QColor::fromRgba(0xFFE8ECF2);
const QColor kSideMenuSelectedInk = QColor::fromRgba(0xFF1B2430);

void styleSideMenuLabel(QLabel* label, bool selected) {
  label->setFont(KitPainting::font(15, selected ? 700 : 500));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, selected ? kSideMenuSelectedInk : kSideMenuInk);
  label->setPalette(palette);
}

}  // namespace

SettingsSideMenuItem::SettingsSideMenuItem(const QString& iconName, const QString& text,
                                           bool external, std::function<void()> onTap,
                                           QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedHeight(48);
  setAccessibleName(text);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 0, 18, 0);
  row->setSpacing(12);
  // Icons are drawn in paintEvent so they follow the highlight; the label
  // holds the space.
  auto* iconSpace = new QWidget(this);
  // The placeholder has the size of the icon that paintEvent draws, and the row's left margin of
  // 18 is the x it is drawn at; the three numbers have to change together.
  iconSpace->setFixedSize(22, 22);
  iconSpace->setProperty("iconName", iconName);
  iconSpace->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(iconSpace);
  label_ = new QLabel(text, this);
  label_->setTextFormat(Qt::PlainText);
  // Matches the initial selected_ of false, so the early return in setSelected is right for a
  // fresh row.
  styleSideMenuLabel(label_, false);
  row->addWidget(label_, 1);
  if (external) row->addWidget(kitIconLabel(QStringLiteral("open_in_new"), 18, kSideMenuInk, this));
  // paintEvent reads the icon's name back from this property on the item itself.
  setProperty("iconName", iconName);
}

QString SettingsSideMenuItem::text() const {
  return label_->text();
}

void SettingsSideMenuItem::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  styleSideMenuLabel(label_, selected);
  update();
}

// For a row 280 wide and 48 high this gives x 266, y 12, 4 wide and 24 high. The bar ends at 270,
// 2 px inside the highlight's right edge at 272.
QRect SettingsSideMenuItem::barRect() const {
  return {width() - 14, 12, 4, height() - 24};
}

void SettingsSideMenuItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect()).adjusted(8, 2, -8, -2);
  // Selection wins over hover, so the current row looks the same with the pointer on it.
  if (selected_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFF3F6FA));
    painter.drawRoundedRect(face, 10, 10);
    painter.setBrush(KitTheme::current().primary);
    painter.drawRoundedRect(barRect(), 2, 2);
  } else if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 24));
    painter.drawRoundedRect(face, 10, 10);
  }
  const qreal ratio = devicePixelRatioF();
  const QPixmap icon = KitPainting::tinted(KitPainting::icon(property("iconName").toString()), 22,
                                           selected_ ? kSideMenuSelectedInk : kSideMenuInk, ratio);
  painter.drawPixmap(QPointF(18, (height() - 22) / 2.0), icon);
}

void SettingsSideMenuItem::mouseReleaseEvent(QMouseEvent* event) {
  // Qt delivers the release to the row that was pressed even when the pointer has left it; the
  // rect test lets the user cancel by dragging off.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}

void SettingsSideMenuItem::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && onTap_) {
    onTap_();
    return;
  }
  QWidget::keyPressEvent(event);
}

SettingsSideMenuWidget::SettingsSideMenuWidget(SettingsPageEnum current,
                                               std::function<void(SettingsPageEnum)> onSelect,
                                               std::function<void()> onLogs, QWidget* parent)
    : QWidget(parent), current_(current) {
  setObjectName(QStringLiteral("settingsSideMenu"));
  setFixedWidth(kWidth);
  setAttribute(Qt::WA_Hover);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 20, 0, 20);
  column->setSpacing(4);
  for (const SideMenuPage& entry : kSideMenuPages) {
    // Copied so that the row's callback holds its own page value for as long as the row lives.
    const SettingsPageEnum page = entry.page;
    auto* item = new SettingsSideMenuItem(
        QString::fromLatin1(entry.icon), Translations::tr(QString::fromLatin1(entry.key)), false,
        [onSelect, page] {
          if (onSelect) onSelect(page);
        },
        this);
    item->setObjectName(QStringLiteral("settingsMenu_") + QString::fromLatin1(entry.key));
    // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse branch of
    // its paintEvent depends on.
    item->setAttribute(Qt::WA_Hover);
    pages_.append(item);
    column->addWidget(item);
  }
  auto* line = new QWidget(this);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,40);"));
  column->addSpacing(10);
  column->addWidget(line);
  column->addSpacing(10);
  logs_ = new SettingsSideMenuItem(QStringLiteral("library_books"),
                                   Translations::tr(QStringLiteral("logs_do_sistema")), true,
                                   std::move(onLogs), this);
  logs_->setObjectName(QStringLiteral("settingsMenu_logs"));
  logs_->setAttribute(Qt::WA_Hover);
  column->addWidget(logs_);
  column->addStretch(1);
  // Runs last because it walks pages_, which must be filled by then.
  setCurrent(current);
}

// Every page row is set, so the old highlight goes out in the same pass. The log row is not in
// pages_ and stays unselected, and a page number with no row leaves none highlighted.
void SettingsSideMenuWidget::setCurrent(SettingsPageEnum page) {
  current_ = page;
  for (int i = 0; i < pages_.size(); ++i) pages_.at(i)->setSelected(i == int(page));
}

void SettingsSideMenuWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor::fromRgba(0xFF1E2A3A));
  gradient.setColorAt(1, QColor::fromRgba(0xFF0F161F));
  painter.fillRect(rect(), gradient);
}

}  // namespace zunaro
