/*
 * Shows an order's audit entries as cards, each closed by a footer with the actor, the device and
 * the time. The provider's changed signal leads to refresh(), which picks the page to show; for
 * the list, rebuildList() turns the provider's groups into cards through makeGroupCard(). The
 * cards are tied to the provider's revision number, so a signal without new entries updates just
 * the end of the list. Rows and avatars paint themselves from copies they keep, not from the
 * entries. The constructor builds the scroll area before buildPages(), which hands it over as the
 * content page.
 */
#include "pages/order/audit_logs_tab_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "pages/order/audit_log_wording.h"
#include "provider/audit_logs_tab_provider.h"
#include "translations/translations.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

namespace wording = audit_log_wording;

constexpr int kMessageWidth = 600;
constexpr QRgb kNoteGrey = 0xFF757575;
constexpr QRgb kTitleColour = 0xFF1F1F1F;
constexpr QRgb kDetailColour = 0xFF4A4A4A;
constexpr QRgb kDividerColour = 0xFFE3E3E3;
constexpr QRgb kAvatarGrey = 0xFFBDBDBD;

QLabel* plainLabel(const QString& text, int pixelSize, int weight, QRgb colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Server texts are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
  return label;
}

// ---- drawn icons --------------------------------------------------------

void paintSwap(QPainter& p, const QRectF& box) {
  // Positions are fractions of the box, so the glyph scales with it. In the 16 px box of an entry
  // icon the lines run from x 1.92 to 14.08 at y 5.6 and 10.4; the upper arrow points right, the
  // lower one left.
  const double w = box.width();
  const double x0 = box.left() + w * 0.12;
  const double x1 = box.right() - w * 0.12;
  const double y0 = box.top() + box.height() * 0.35;
  const double y1 = box.top() + box.height() * 0.65;
  const double head = w * 0.18;
  p.drawLine(QPointF(x0, y0), QPointF(x1, y0));
  p.drawLine(QPointF(x1, y0), QPointF(x1 - head, y0 - head));
  p.drawLine(QPointF(x1, y0), QPointF(x1 - head, y0 + head));
  p.drawLine(QPointF(x1, y1), QPointF(x0, y1));
  p.drawLine(QPointF(x0, y1), QPointF(x0 + head, y1 - head));
  p.drawLine(QPointF(x0, y1), QPointF(x0 + head, y1 + head));
}

void paintFastFood(QPainter& p, const QRectF& box, const QColor& colour) {
  const QRectF b = box.adjusted(box.width() * 0.1, box.height() * 0.15, -box.width() * 0.1,
                                -box.height() * 0.15);
  QPainterPath bun;
  bun.moveTo(b.left(), b.top() + b.height() * 0.4);
  // The arc starts at 180 degrees, the left end of its ellipse. That ellipse is 0.8 of the height,
  // so its middle lies at 0.4, just where moveTo() stands, and no stray line joins the two. The
  // negative sweep goes clockwise, over the top.
  bun.arcTo(QRectF(b.left(), b.top(), b.width(), b.height() * 0.8), 180, -180);
  bun.closeSubpath();
  p.drawPath(bun);
  p.drawLine(QPointF(b.left(), b.top() + b.height() * 0.62),
             QPointF(b.right(), b.top() + b.height() * 0.62));
  // The solid lower bun needs a brush, while the other outlines count on having none; save and
  // restore keep the fill from leaking into later drawing.
  p.save();
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(b.left(), b.top() + b.height() * 0.8, b.width(), b.height() * 0.2), 1.5,
                    1.5);
  p.restore();
}

void paintPizza(QPainter& p, const QRectF& box) {
  const QRectF b = box.adjusted(box.width() * 0.15, box.height() * 0.12, -box.width() * 0.15,
                                -box.height() * 0.12);
  QPainterPath slice;
  slice.moveTo(b.center().x(), b.bottom());
  slice.lineTo(b.left(), b.top() + b.height() * 0.15);
  // The control point lies above the slice, but the curve only goes halfway towards it: the crust
  // peaks at 0.035 of the height, between its ends at 0.15.
  slice.quadTo(b.center().x(), b.top() - b.height() * 0.08, b.right(), b.top() + b.height() * 0.15);
  slice.closeSubpath();
  p.drawPath(slice);
  p.drawEllipse(QPointF(b.center().x() - b.width() * 0.1, b.top() + b.height() * 0.35),
                b.width() * 0.07, b.width() * 0.07);
  p.drawEllipse(QPointF(b.center().x() + b.width() * 0.08, b.top() + b.height() * 0.55),
                b.width() * 0.06, b.width() * 0.06);
}

void paintTune(QPainter& p, const QRectF& box, const QColor& colour) {
  const double left = box.left() + box.width() * 0.12;
  const double right = box.right() - box.width() * 0.12;
  const double knobs[] = {0.65, 0.3, 0.55};
  for (int i = 0; i < 3; ++i) {
    // The three sliders sit at 0.25, 0.5 and 0.75 of the height, and each knob is placed by its
    // share of the line's length, not of the box.
    const double y = box.top() + box.height() * (0.25 + 0.25 * i);
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.save();
    p.setBrush(colour);
    p.drawEllipse(QPointF(left + (right - left) * knobs[i], y), box.width() * 0.09,
                  box.width() * 0.09);
    p.restore();
  }
}

void paintPayments(QPainter& p, const QRectF& box) {
  const QRectF note(box.left() + box.width() * 0.08, box.top() + box.height() * 0.25,
                    box.width() * 0.72, box.height() * 0.45);
  p.drawRoundedRect(note, 1.5, 1.5);
  p.drawEllipse(note.center(), note.height() * 0.22, note.height() * 0.22);
  // The second note is only hinted at by its bottom and right edges, shifted by 0.12 of the box.
  // Its right edge ends at 0.08 + 0.72 + 0.12 = 0.92 of the width, so it stays inside the box.
  p.drawPolyline(
      QPolygonF({QPointF(note.left() + box.width() * 0.12, note.bottom() + box.height() * 0.12),
                 QPointF(note.right() + box.width() * 0.12, note.bottom() + box.height() * 0.12),
                 QPointF(note.right() + box.width() * 0.12, note.top() + box.height() * 0.12)}));
}

void paintLock(QPainter& p, const QRectF& box) {
  const QRectF body(box.left() + box.width() * 0.2, box.top() + box.height() * 0.45,
                    box.width() * 0.6, box.height() * 0.45);
  p.drawRoundedRect(body, 2, 2);
  QPainterPath shackle;
  const double r = box.width() * 0.18;
  shackle.moveTo(body.center().x() - r, body.top());
  shackle.lineTo(body.center().x() - r, body.top() - box.height() * 0.12);
  // The arc's square is centred on the upper end of the left leg's height, so the half turn over
  // the top begins where that leg ends and stops above the right leg. The shackle's top comes to
  // 0.45 - 0.12 - 0.18 = 0.15 of a square box.
  shackle.arcTo(QRectF(body.center().x() - r, body.top() - box.height() * 0.12 - r, 2 * r, 2 * r),
                180, -180);
  shackle.lineTo(body.center().x() + r, body.top());
  p.drawPath(shackle);
}

void paintHistory(QPainter& p, const QRectF& box) {
  const QRectF face = box.adjusted(box.width() * 0.15, box.height() * 0.15, -box.width() * 0.1,
                                   -box.height() * 0.1);
  // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at 200
  // and sweeping 310 clockwise ends at 250, which leaves a gap of 50 degrees at the lower left for
  // the arrow head.
  p.drawArc(face, 200 * 16, -310 * 16);
  const QPointF c = face.center();
  p.drawLine(c, QPointF(c.x(), face.top() + face.height() * 0.22));
  p.drawLine(c, QPointF(c.x() + face.width() * 0.2, c.y() + face.height() * 0.12));
  // This is the arc's starting point: at 200 degrees an ellipse lies 0.03 of its width in from the
  // left and 0.17 of its height below the centre. A change of the start angle has to move the head
  // too.
  const QPointF tail(face.left() + face.width() * 0.03, c.y() + face.height() * 0.17);
  p.drawLine(tail, tail + QPointF(-face.width() * 0.12, -face.height() * 0.12));
  p.drawLine(tail, tail + QPointF(face.width() * 0.16, -face.height() * 0.06));
}

enum class Drawn { lock, history };

QIcon drawnIcon(Drawn which, const QColor& colour) {
  QPixmap pixmap(96, 96);
  // A new pixmap has undefined contents, so it must be cleared before a glyph made of thin strokes
  // is drawn on it.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QRectF box(0, 0, 96, 96);
  if (which == Drawn::lock) {
    paintLock(p, box);
  } else {
    paintHistory(p, box);
  }
  return QIcon(pixmap);
}

// The entry's rounded square in `square` (28 px a side).
void paintEntryIcon(QPainter& p, const QRectF& square, std::optional<AuditLogEntityTypeEnum> entity,
                    std::optional<AuditLogActionEnum> action) {
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgba(audit_log_wording::actionColor(action));
  QColor tint = colour;
  tint.setAlphaF(0.12);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(square, 7, 7);
  // Six pixels off each side of the 28 px square leave a 16 px box for the glyph.
  const QRectF box = square.adjusted(6, 6, -6, -6);
  p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // A transfer is told by its action before the entity is looked at, so a transferred order item
  // gets the arrows and not the food glyph.
  if (action == AuditLogActionEnum::transferredIn || action == AuditLogActionEnum::transferredOut) {
    paintSwap(p, box);
    return;
  }
  if (!entity) {
    paintKitIcon(p, KitIcon::HelpOutline, box, colour);
    return;
  }
  switch (*entity) {
    case AuditLogEntityTypeEnum::order:
      paintKitIcon(p, KitIcon::Receipt, box, colour);
      break;
    case AuditLogEntityTypeEnum::orderItem:
      paintFastFood(p, box, colour);
      break;
    case AuditLogEntityTypeEnum::additional:
      paintKitIcon(p, KitIcon::Add, box, colour);
      break;
    case AuditLogEntityTypeEnum::flavor:
      paintPizza(p, box);
      break;
    case AuditLogEntityTypeEnum::option:
      paintTune(p, box, colour);
      break;
    case AuditLogEntityTypeEnum::payment:
      paintPayments(p, box);
      break;
  }
}

// ---- the parts of a card --------------------------------------------------

QWidget* makeFooter(const AuditLog& entry, const AuditLogAvatarSource& avatars, QWidget* parent) {
  auto* footer = new QWidget(parent);
  footer->setObjectName(QStringLiteral("auditLogFooter"));
  auto* layout = new QHBoxLayout(footer);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(new AuditLogAvatar(auditLogAvatarUrl(entry), avatars, footer), 0,
                    Qt::AlignVCenter);
  auto* who = new QVBoxLayout;
  who->setSpacing(0);
  const QString name = entry.actor ? entry.actor->name
                                   : Translations::tr(QStringLiteral("audit_log_usuario_removido"));
  auto* nameLabel = plainLabel(name, 13, 600, kTitleColour, footer);
  nameLabel->setObjectName(QStringLiteral("auditLogActor"));
  who->addWidget(nameLabel);
  if (!entry.device.isEmpty()) {
    auto* device = plainLabel(entry.device, 12, 400, kNoteGrey, footer);
    device->setObjectName(QStringLiteral("auditLogDevice"));
    who->addWidget(device);
  }
  // The stretch of 1 gives the name column the spare width, which pushes the time to the right
  // edge.
  layout->addLayout(who, 1);
  auto* when = plainLabel(
      DateUtilsApp::parseDateTime(entry.createdAt, QStringLiteral("dd/MM/yyyy HH:mm:ss")), 12, 400,
      kNoteGrey, footer);
  when->setObjectName(QStringLiteral("auditLogTime"));
  layout->addWidget(when, 0, Qt::AlignRight | Qt::AlignVCenter);
  return footer;
}

// The group must hold at least one entry, as the footer takes actor, device and time from the
// first. That entry is used even when shouldSuppress() leaves it without a row. The entry pointers
// are read only during this call: rows, labels and the avatar copy what they show, so the card may
// outlive the entries.
QWidget* makeGroupCard(const QList<const AuditLog*>& group, const AuditLogAvatarSource& avatars) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(14, 14, 14, 12);
  column->setSpacing(6);
  for (const AuditLog* entry : group) {
    if (wording::shouldSuppress(*entry)) continue;
    column->addWidget(new AuditLogRow(*entry, content));
  }
  column->addSpacing(4);
  auto* divider = new QFrame(content);
  divider->setObjectName(QStringLiteral("auditLogDivider"));
  divider->setFixedHeight(1);
  // The line is the widget's own background: without the fill, the Window colour set below would
  // not be painted.
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(kDividerColour));
  divider->setPalette(palette);
  column->addWidget(divider);
  column->addSpacing(2);
  column->addWidget(makeFooter(*group.first(), avatars, content));
  auto* card = new CardApp(content, CardApp::Options{2});
  card->setObjectName(QStringLiteral("auditLogGroupCard"));
  return card;
}

}  // namespace

std::optional<QUrl> auditLogAvatarUrl(const AuditLog& entry) {
  if (!entry.actor) return std::nullopt;
  const std::optional<QString>& chosen =
      entry.actor->photoThumb ? entry.actor->photoThumb : entry.actor->photo;
  if (!chosen || chosen->trimmed().isEmpty()) return std::nullopt;
  // Strict mode refuses malformed text instead of repairing it. A relative path such as
  // "avatars/7.png" still parses as a valid URL, so the host and the scheme are checked as well;
  // it has neither and gives none.
  const QUrl url(chosen->trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return std::nullopt;
  }
  return url;
}

// ---- AuditLogRow -------------------------------------------------------------

namespace {

constexpr int kEntryIcon = 28;
constexpr int kEntryGap = 10;
constexpr int kEntryLineGap = 2;
// Measured and drawn as a wrapping label does, to the pixel: measured from
// the top of a box 2000 px high, drawn centred in a box as high as that.
constexpr int kEntryTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int kEntryMeasureHeight = 2000;

QFont entryFont(const QFont& base, int pixelSize, int weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// The height of `text` wrapped to `width`; 0 for none.
int wrappedHeight(const QFont& font, const QString& text, int width) {
  // No text must take no height at all; measuring an empty string is avoided, so an empty title
  // counts as 0 px.
  if (text.isEmpty()) return 0;
  return QFontMetrics(font)
      .boundingRect(0, 0, std::max(width, 1), kEntryMeasureHeight, Qt::AlignLeft | Qt::TextWordWrap,
                    text)
      .height();
}

}  // namespace

AuditLogRow::AuditLogRow(const AuditLog& entry, QWidget* parent)
    : PaintedRow(kEntryIcon, parent),
      entity_(entry.entityType),
      action_(entry.action),
      title_(wording::titleFor(entry)),
      details_(wording::buildDetails(entry).join(u'\n')) {
  setObjectName(QStringLiteral("auditLogRow"));
  // Both fonts are set before the row can be asked for its height. placed() remembers its result
  // by width alone, so code that changes a font or a text later must also reset placed_.
  titleFont_ = entryFont(font(), 16, 600);
  detailsFont_ = entryFont(font(), 13, 400);
  // The height follows the wrapped texts at the width the card gives.
  setHeightFollowsWidth();
  // The texts are painted and no child label holds them, so assistive tools can read them only
  // from these two properties.
  setAccessibleName(title_);
  setAccessibleDescription(details_);
  refreshTargets();
}

// Measures the texts at one width and keeps the result until another width is asked for; the
// initial -1 makes the first real width measure. The reference points at that single kept result,
// so a call with another width overwrites it. For width 300 the texts start at 28 + 10 = 38 and
// get 262 px.
const AuditLogRow::Placed& AuditLogRow::placed(int width) const {
  if (placed_.width == width) return placed_;
  const int left = kEntryIcon + kEntryGap;
  const int column = std::max(width - left, 1);
  placed_.width = width;
  placed_.title = QRect(left, 0, column, wrappedHeight(titleFont_, title_, column));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. A title 20 px high ends
  // at row 19, so the details start at 19 + 1 + 2 = 22.
  const int top = placed_.title.bottom() + 1 + kEntryLineGap;
  placed_.details = details_.isEmpty()
                        ? QRect()
                        : QRect(left, top, column, wrappedHeight(detailsFont_, details_, column));
  return placed_;
}

int AuditLogRow::heightForWidth(int width) const {
  const Placed& at = placed(width);
  // With the title 20 px high and details of 34 px starting at 22, bottom() is 55 and the row is
  // 56 px high. A lone 20 px title yields to the icon's 28 px. The null rectangle of absent
  // details is not consulted.
  const int texts = details_.isEmpty() ? at.title.height() : at.details.bottom() + 1;
  return std::max(kEntryIcon, texts);
}

void AuditLogRow::paintRow(QPainter& painter, const State&) {
  paintEntryIcon(painter, QRectF(0, 0, kEntryIcon, kEntryIcon), entity_, action_);
  painter.setFont(titleFont_);
  painter.setPen(QColor::fromRgba(kTitleColour));
  // Uses the same measurement as heightForWidth(), so at the width the layout settled on, the
  // wrapped lines fall where the height was reckoned.
  const Placed& at = placed(width());
  painter.drawText(at.title, kEntryTextFlags, title_);
  if (details_.isEmpty()) return;
  painter.setFont(detailsFont_);
  painter.setPen(QColor::fromRgba(kDetailColour));
  painter.drawText(at.details, kEntryTextFlags, details_);
}

// ---- AuditLogAvatar ---------------------------------------------------------

AuditLogAvatar::AuditLogAvatar(std::optional<QUrl> url, AuditLogAvatarSource source,
                               QWidget* parent)
    : QWidget(parent), url_(std::move(url)), source_(std::move(source)) {
  setObjectName(QStringLiteral("auditLogAvatar"));
  setFixedSize(28, 28);
}

void AuditLogAvatar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(0, 0, 28, 28);
  std::optional<QPixmap> picture;
  // The source is asked afresh at each paint, so a picture that becomes available later shows at
  // the next repaint. An empty source, a missing address and a null pixmap all end in the person
  // icon.
  if (url_ && source_) picture = source_(*url_);
  showsPicture_ = picture && !picture->isNull();
  if (showsPicture_) {
    QPainterPath clip;
    clip.addEllipse(circle);
    p.setClipPath(clip);
    p.drawPixmap(circle.toRect(), *picture);
    return;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xEE, 0xEE, 0xEE));
  p.drawEllipse(circle);
  paintKitIcon(p, KitIcon::Person, circle.adjusted(5, 5, -5, -5), QColor::fromRgba(kAvatarGrey));
}

// ---- AuditLogsTabWidget -----------------------------------------------------

AuditLogsTabWidget::AuditLogsTabWidget(AuditLogsTabProvider* holder, QWidget* parent)
    : QWidget(parent), holder_(holder) {
  setObjectName(QStringLiteral("orderViewAuditLog"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("auditLogList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The column follows the viewport's width, which is what the rows wrap their texts to.
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  column_ = new QWidget;
  column_->setAutoFillBackground(false);
  auto* outer = new QVBoxLayout(column_);
  outer->setContentsMargins(8, 8, 8, 16);
  outer->setSpacing(10);
  // The cards have a layout of their own, so rebuildList() can append and remove them without
  // counting the loading row and the note that follow.
  cardsLayout_ = new QVBoxLayout;
  cardsLayout_->setSpacing(10);
  outer->addLayout(cardsLayout_);
  loadingMore_ = new LoadingMore(false, column_);
  outer->addWidget(loadingMore_);
  auto* note = plainLabel(Translations::tr(QStringLiteral("audit_log_retencao_30_dias")), 13, 400,
                          kNoteGrey, column_);
  QFont italic = note->font();
  italic.setItalic(true);
  note->setFont(italic);
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->setObjectName(QStringLiteral("auditLogRetention"));
  note->hide();
  note_ = note;
  outer->addWidget(note_);
  // Takes up the height left under a short list, so the cards stay at the top instead of spreading
  // out.
  outer->addStretch(1);
  scroll_->setWidget(column_);
  buildPages();

  if (holder_) {
    connect(holder_, &NotifierDefault::changed, this, &AuditLogsTabWidget::refresh);
    new ScrollLoadMore(scroll_->verticalScrollBar(), holder_,
                       holderAction(holder_.data(), &AuditLogsTabProvider::loadMore), this);
  }
  // The signal only reports later changes; this call shows the state the provider already has.
  // Without a provider it does nothing.
  refresh();
}

void AuditLogsTabWidget::setAvatarSource(AuditLogAvatarSource source) {
  avatars_ = std::move(source);
  // Avatars already made hold a copy of the old source, so the cards have to be made again.
  // Resetting to the starting value forces that: at once when the list is showing, otherwise at
  // the next rebuildList().
  shownRevision_ = ~quint64(0);
  if (shown_ == Shown::list) rebuildList();
}

QWidget* AuditLogsTabWidget::retentionNote() const {
  // isHidden() tells whether the note itself was hidden, unlike isVisible(), which would also be
  // false while the whole tab is out of sight.
  return note_ && !note_->isHidden() ? note_ : nullptr;
}

void AuditLogsTabWidget::buildPages() {
  // Builds a page with its message centred between two stretches. The button exists only with
  // `retry`, which the error page alone asks for, and it starts the load over through
  // refreshOnEnter() rather than asking for a further page.
  const auto message = [this](const QString& key, QIcon image, bool retry, const char* name) {
    ErrorPageOptions options;
    options.message = Translations::tr(key);
    options.maxWidth = kMessageWidth;
    options.image = std::move(image);
    if (retry) {
      options.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
      options.onPressed = holderAction(holder_.data(), &AuditLogsTabProvider::refreshOnEnter);
    }
    auto* host = new QWidget;
    host->setObjectName(QLatin1String(name));
    auto* centre = new QVBoxLayout(host);
    centre->addStretch(1);
    centre->addWidget(new ErrorPage(options, host), 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return host;
  };
  const QColor iconGrey = QColor::fromRgba(kNoteGrey);
  // The placeholder rows sit in the middle of the tab, as its only part.
  auto* loading = new QWidget;
  auto* loadingColumn = new QVBoxLayout(loading);
  loadingColumn->setContentsMargins(0, 0, 0, 0);
  auto* skeleton = new SimpleSkeleton(SimpleSkeletonOptions{5, true, false}, loading);
  skeleton->setObjectName(QStringLiteral("auditLogSkeleton"));
  loadingColumn->addWidget(skeleton);
  pages_ = new ListPages(this);
  pages_->setSizedByShownPage(true);
  pages_->setPages(loading,
                   message(QStringLiteral("audit_log_erro_carregar"),
                           kitIcon(KitIcon::ErrorFilled, iconGrey, 96), true, "auditLogError"),
                   message(QStringLiteral("audit_log_vazio"), drawnIcon(Drawn::history, iconGrey),
                           false, "auditLogEmpty"),
                   scroll_);
  // Not a state of a list: the tab this user may not see.
  forbidden_ = message(QStringLiteral("sem_permissao_visualizar_logs"),
                       drawnIcon(Drawn::lock, iconGrey), false, "auditLogForbidden");
  pages_->addWidget(forbidden_);
  layout_->addWidget(pages_);
}

void AuditLogsTabWidget::refresh() {
  if (!holder_) return;
  const AuditLogsTabProvider& holder = *holder_;
  // Only the first load counts as loading. A reload after that leaves the page already earned in
  // place instead of flashing the skeleton.
  const bool loading = holder.isLoading() && !holder.hasLoadedOnce();
  // Forbidden comes before error and empty, as a refused user would otherwise see one of those. It
  // waits for the first load to end and is shown directly, since ListPage has no case for it here.
  if (!loading && holder.isForbidden()) {
    shown_ = Shown::forbidden;
    pages_->setCurrentWidget(forbidden_);
    return;
  }
  const ListPage page =
      listPageFor(loading, holder.hasError() && holder.items().empty(), !holder.items().empty());
  switch (page) {
    case ListPage::loading:
      shown_ = Shown::skeleton;
      break;
    case ListPage::error:
      shown_ = Shown::error;
      break;
    case ListPage::empty:
      shown_ = Shown::empty;
      break;
    case ListPage::content:
      shown_ = Shown::list;
      rebuildList();
      break;
  }
  pages_->showPage(page);
}

void AuditLogsTabWidget::rebuildList() {
  if (!holder_) return;
  const AuditLogsTabProvider& holder = *holder_;
  // The position is kept across the swap of cards and put back at the end; repainting is off in
  // between, so the half-built column is not seen.
  const int scrolled = scroll_->verticalScrollBar()->value();
  column_->setUpdatesEnabled(false);
  if (shownRevision_ != holder.itemsRevision()) {
    // The cards are made again only when the entries changed; a page added
    // below may join the last group, so every group is cut afresh.
    for (QWidget* card : std::as_const(cards_)) {
      cardsLayout_->removeWidget(card);
      // Deletion waits for the event loop, so a card still handling an event is not destroyed
      // under it. Until then it remains a child of the column, which is why it leaves the layout
      // first.
      card->deleteLater();
    }
    cards_.clear();
    for (const QList<const AuditLog*>& group : holder.groupedItems()) {
      QWidget* card = makeGroupCard(group, avatars_);
      card->setParent(column_);
      cardsLayout_->addWidget(card);
      cards_.append(card);
    }
    shownRevision_ = holder.itemsRevision();
  }
  // The end slot: loading row, nothing while pages remain, or the note.
  const Pagination& paging = holder.pagination();
  // This part runs even when the revision is unchanged, because the start of a further load alters
  // the end of the list but not the entries.
  loadingMore_->setLoading(holder.isLoadingMore());
  // On page 2 of 3 the note stays hidden; on page 3 of 3 it shows once no load is running. The
  // loading row and the note are thus never shown together.
  note_->setVisible(!holder.isLoadingMore() && paging.currentPage >= paging.lastPage);
  column_->setUpdatesEnabled(true);
  scroll_->verticalScrollBar()->setValue(scrolled);
}

}  // namespace zunaro
