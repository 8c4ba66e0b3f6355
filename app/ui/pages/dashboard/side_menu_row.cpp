/*
 * Draws and measures by hand the two kinds of button on the menu's dark panel; QAbstractButton
 * supplies pressing, clicking and focus. In a row, the height, the tooltip and the painting take
 * their geometry from the same two helpers, so a change to an inset there reaches all three.
 * Setters store state and ask for a repaint, and the paint events read it back. Key presses in
 * both classes pass through one helper before Qt's own handling.
 */
#include "pages/dashboard/side_menu_row.h"

#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace zunaro {

namespace {
constexpr int kPadding = 16;
constexpr int kGap = 14;
const QColor kRowText(0xEC, 0xEF, 0xF1);
const QColor kRowIcon(0xCF, 0xD8, 0xDC);
constexpr QRgb kBadge = 0xFFC42033;

// Enter without modifiers presses a menu button that has the focus, as it
// presses the kit's buttons.
bool pressedByEnter(QAbstractButton* button, QKeyEvent* event) {
  // The keypad's Enter arrives with KeypadModifier set, so that one modifier is masked out.
  // Ctrl+Enter or Shift+Enter is left to the caller.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  event->accept();
  button->click();
  return true;
}

// The keyboard's place on the dark panel: the kit's ring, light, as the
// brand's colour does not show on the panel.
const QColor kMenuFocusRing(255, 255, 255, 200);
}  // namespace

SideMenuRow::SideMenuRow(Kind kind, const QString& icon, const QString& label, bool isNew,
                         QWidget* parent)
    : QAbstractButton(parent), kind_(kind), icon_(icon), label_(label), isNew_(isNew) {
  setCursor(Qt::PointingHandCursor);
  setText(label);
  setAccessibleName(label);
  // Repaints the row as the mouse enters and leaves; paintEvent() reads underMouse() and would
  // otherwise show a stale highlight.
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Changes only the arrow. Listing or dropping the leaves is up to the menu, which builds its rows
// anew.
void SideMenuRow::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  update();
}

// Shared by heightForWidth() and paintEvent(): measuring with another font than the one painted
// could cut off a wrapped label.
QFont SideMenuRow::labelFont() const {
  return kit::font(14, kind_ == Kind::child ? 400 : 500);
}

// In a 280 pixel row a group's label starts at 16 + 22 + 14 = 52 and is 280 - 52 - 16 - 30 = 182
// wide, ending 8 pixels before the arrow. A child starts at 74 and gets 190. The lower bound of 1
// keeps the box valid in a very narrow row.
QRect SideMenuRow::labelRect(int rowWidth, int rowHeight) const {
  const int left = kPadding + (kind_ == Kind::child ? kIndent : 0) + kIconSize + kGap;
  const int arrowSpace = kind_ == Kind::group ? 30 : 0;
  return {left, 0, std::max(1, rowWidth - left - kPadding - arrowSpace), rowHeight};
}

QSize SideMenuRow::sizeHint() const {
  return {200, heightForWidth(width() > 0 ? width() : 280)};
}

bool SideMenuRow::hasHeightForWidth() const {
  return true;
}

int SideMenuRow::heightForWidth(int width) const {
  // A label too long for one line takes a second one instead of an ellipsis.
  const QRect box = labelRect(width, kHeight);
  // The 1000 pixel box leaves room to wrap; only the height of the result counts. Text up to 24
  // pixels high keeps the row at 46, while 40 pixels of text make it 62.
  const QRect needed = QFontMetrics(labelFont())
                           .boundingRect(QRect(0, 0, box.width(), 1000), Qt::TextWordWrap, label_);
  return std::max(kHeight, needed.height() + 22);
}

QRect SideMenuRow::iconRect() const {
  const int left = kPadding + (kind_ == Kind::child ? kIndent : 0);
  return {left, (height() - kIconSize) / 2, kIconSize, kIconSize};
}

bool SideMenuRow::event(QEvent* event) {
  // The label is the icon's tooltip; the rest of the row shows it already.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (iconRect().contains(help->pos())) {
      // Passing the icon's box makes Qt hide the tooltip once the mouse leaves the icon, even if
      // it is still on the row.
      QToolTip::showText(help->globalPos(), label_, this, iconRect());
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QAbstractButton::event(event);
}

void SideMenuRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse() || hasFocus()) {
    p.fillRect(rect(), QColor(255, 255, 255, isDown() ? 34 : 18));
  }
  if (hasFocus()) {
    KitPainting::paintFocusRing(p, QRectF(rect()).adjusted(2.5, 1.5, -2.5, -1.5), 6,
                                kMenuFocusRing);
  }
  const QRect icon = iconRect();
  p.drawPixmap(icon, KitPainting::tinted(KitPainting::icon(icon_), kIconSize, kRowIcon,
                                         devicePixelRatioF()));
  if (isNew_) {
    const QString mark = Translations::tr(QStringLiteral("novo")).toUpper();
    const QFont font = kit::font(7, 700);
    const QFontMetrics metrics(font);
    const double width = metrics.horizontalAdvance(mark) + 6;
    // QRect's right() and bottom() name the last pixel inside. In a 46 pixel top-level row they
    // are 37 and 33, so the badge ends at x 46 and y 39, short of the label at 52.
    const double height = 10;
    // Hanging off the icon's lower right corner, so most of the icon shows.
    const QRectF badge(icon.right() + 9 - width, icon.bottom() + 6 - height, width, height);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kBadge));
    p.drawRoundedRect(badge, 3, 3);
    p.setPen(Qt::white);
    p.setFont(font);
    p.drawText(badge, Qt::AlignCenter, mark);
  }
  const QRect textBox = labelRect(width(), height());
  p.setFont(labelFont());
  p.setPen(kRowText);
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, label_);
  if (kind_ == Kind::group) {
    const QRect arrow(width() - kPadding - 22, (height() - 22) / 2, 22, 22);
    const QString name = expanded_ ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down");
    p.drawPixmap(arrow,
                 KitPainting::tinted(KitPainting::icon(name), 22, kRowIcon, devicePixelRatioF()));
  }
}

void SideMenuRow::keyPressEvent(QKeyEvent* event) {
  // Other keys must reach the base class, which handles Space as a press.
  if (!pressedByEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

SideMenuConnectionIndicator::SideMenuConnectionIndicator(QWidget* parent)
    : QAbstractButton(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The flag is already false; the call is for the text, the accessible name and the cursor. That
  // is why setConnected() has no early return for an unchanged state.
  setConnected(false);
}

void SideMenuConnectionIndicator::setConnected(bool connected) {
  connected_ = connected;
  const QString text = Translations::tr(connected ? QStringLiteral("sistemaConectado")
                                                  : QStringLiteral("sistemaDesconectado"));
  setText(text);
  setAccessibleName(text);
  // Only the look changes here. Whether a click reconnects is decided in
  // SideMenuWidget::reconnect(), from the order handler's state.
  setCursor(connected ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

QColor SideMenuConnectionIndicator::color() const {
  return QColor::fromRgba(connected_ ? kConnected : kDisconnected);
}

QPoint SideMenuConnectionIndicator::dotCentre() const {
  return {12 + 5, height() / 2};
}

QSize SideMenuConnectionIndicator::sizeHint() const {
  return {200, 38};
}

void SideMenuConnectionIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = color();
  // Half a pixel inwards, so the one pixel border falls on whole pixels and is not clipped at the
  // edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(kit::withAlpha(colour, 0.3), 1));
  p.setBrush(kit::withAlpha(colour, isDown() ? 0.16 : 0.08));
  p.drawRoundedRect(box, 8, 8);
  if (hasFocus())
    KitPainting::paintFocusRing(p, box.adjusted(0.5, 0.5, -0.5, -0.5), 6, kMenuFocusRing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QPointF(dotCentre()), 5, 5);
  const QFont font = kit::font(13, 500);
  p.setFont(font);
  p.setPen(colour);
  // The dot's centre is at x 17, so the text starts at 31 and stops 10 pixels before the right
  // edge. The height is fixed, hence an ellipsis instead of a second line.
  const QRect textBox(dotCentre().x() + 14, 0, width() - dotCentre().x() - 24, height());
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

void SideMenuConnectionIndicator::keyPressEvent(QKeyEvent* event) {
  if (!pressedByEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

}  // namespace zunaro
