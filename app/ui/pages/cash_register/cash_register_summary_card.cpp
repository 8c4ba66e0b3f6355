/*
 * Paints a shift's figures as a single widget instead of a tree of labels. The constructor turns
 * the summary into finished texts, colours and fractions and does not keep the summary itself, so
 * other figures need another card. layOut() places these for one width as a list of drawing steps
 * plus a list of the texts shown, and paintEvent() replays the steps. Fonts, text widths, the
 * current layout and one measured height are cached in members that const methods also fill. Steps
 * refer to fonts by index, so a change of font must drop all these caches together.
 */
#include "pages/cash_register/cash_register_summary_card.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "pages/cash_register/summary_card_accessible.h"
#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

using cash_cards::Icon;
using cash_cards::Row;
using cash_cards::Tone;
using cash_cards::toneColor;
using Op = CashRegisterSummaryCard::Op;
using Kind = CashRegisterSummaryCard::Op::Kind;

// Takes the colour by value, so the caller's full colour remains for the symbol or text on top of
// the tint.
QColor summaryTint(QColor colour) {
  colour.setAlphaF(0.14);
  return colour;
}

// Sizes, in logical pixels.
constexpr double kSummaryBlockGap = 20;
// Space inside the hero's edge, and between its stacked parts.
constexpr double kSummaryHeroPadX = 20;
constexpr double kSummaryHeroPadY = 18;
constexpr double kSummaryHeroGap = 8;
constexpr double kSummaryCardPadX = 19;  // the outline and the content's margin
constexpr double kSummaryCardPadTop = 17;
constexpr double kSummaryCardPadBottom = 17;
// Sides of the square badges: beside a section's title, and beside a row or payment method. The
// latter is also the height of that row.
constexpr double kSummaryHeadBadge = 28;
constexpr double kSummaryRowBadge = 30;
constexpr double kSummaryGap = 6;
// A method's name is cut at this width even where the row has more room.
constexpr double kSummaryMethodNameMax = 220;

// Formats one row for display. The translation key is kept beside the translated label because
// rowKeys_ is collected from it.
CashRegisterSummaryCard::SectionRow summarySectionRow(const Row& row) {
  CashRegisterSummaryCard::SectionRow out;
  out.labelKey = row.labelKey;
  out.label = Translations::tr(row.labelKey);
  out.amount = cash_card_parts::money(row.amount);
  out.icon = row.icon;
  out.iconColour = toneColor(row.iconTone);
  out.amountColour = toneColor(row.amountTone);
  out.highlighted = row.highlighted;
  out.dividerAbove = row.dividerAbove;
  out.last = row.last;
  return out;
}

// `title` is a translation key, not the text to show.
CashRegisterSummaryCard::Section summarySection(Icon icon, const char* title,
                                                const std::vector<Row>& rows) {
  CashRegisterSummaryCard::Section out;
  out.icon = icon;
  out.title = Translations::tr(QString::fromUtf8(title));
  out.rows.reserve(rows.size());
  for (const Row& row : rows) out.rows.push_back(summarySectionRow(row));
  return out;
}

}  // namespace

CashRegisterSummaryCard::CashRegisterSummaryCard(const CashRegisterSummary& summary,
                                                 QWidget* parent)
    : QWidget(parent) {
  // A static's initialiser runs once, so the first card installs the accessibility factory and
  // later cards skip it.
  static const bool factory = [] {
    QAccessible::installFactory(summaryCardAccessible);
    return true;
  }();
  Q_UNUSED(factory);
  setObjectName(QStringLiteral("CashRegisterSummaryCard"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a parent layout would not ask heightForWidth(), and the card's height would
  // not follow its wrapped texts.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);

  // `_HeroTotals`: the sales total and two metrics.
  caption_ = Translations::tr("total_vendido").toUpper();
  salesTotal_ = cash_card_parts::money(cash_cards::salesTotal(summary));
  orders_ = QString::number(summary.totalOrders());
  ordersCaption_ = Translations::tr("total_de_pedidos");
  ticket_ = cash_card_parts::money(summary.averageTicket());
  ticketCaption_ = Translations::tr("ticket_medio");

  // The order of these additions is the order on screen. The movements are added for every
  // summary; the next three sections depend on what sections() finds in the figures.
  sections_.push_back(summarySection(Icon::PrepaidReturn, "movimentacoes_do_turno",
                                     cash_cards::movementRows(summary)));
  const cash_cards::Sections shown = cash_cards::sections(summary);
  if (shown.cardTaxes) {
    sections_.push_back(
        summarySection(Icon::Card, "taxas_de_cartao", cash_cards::cardTaxRows(summary)));
  }
  if (shown.shiftResult) {
    Section result =
        summarySection(Icon::Payments, "resultado_do_turno", cash_cards::shiftResultRows(summary));
    // The note belongs to this one section and is laid out under its last row; in the others it
    // stays empty, which layOut() takes as no note.
    if (cash_cards::shiftResultHasOpenNote(summary)) {
      result.note = Translations::tr("liquido_real_comandas_abertas");
    }
    sections_.push_back(std::move(result));
  }
  if (shown.fees) {
    sections_.push_back(
        summarySection(Icon::Receipt, "taxas_e_descontos", cash_cards::feeRows(summary.fees)));
  }
  // Collected before the payment section is added, which has no rows of its own.
  for (const Section& part : sections_) {
    for (const SectionRow& row : part.rows) rowKeys_ << row.labelKey;
  }

  // `_PaymentMethodsCard`, with `_EmptyPaymentMethods` when nothing was sold.
  Section methods;
  methods.icon = Icon::Payments;
  methods.title = Translations::tr("vendas_por_forma_pagamento");
  // Tells layOut() to draw methods_, or the empty message, in this section.
  methods.methods = true;
  sections_.push_back(std::move(methods));
  // The same total as in the hero, so each method's share is measured against the figure shown
  // there.
  const double sales = cash_cards::salesTotal(summary);
  for (const CashRegisterSummaryPaymentMethod& method : summary.paymentMethods) {
    const cash_cards::Share share = cash_cards::paymentShare(method.total, sales);
    Method line;
    line.cash = cash_cards::isCashMethod(method);
    line.name = method.name;
    line.total = cash_card_parts::money(method.total);
    line.count = Translations::tr(QStringLiteral("qtd_pedidos"), QString::number(method.count));
    line.percent = QString::number(share.percent) + QLatin1Char('%');
    line.fraction = share.fraction;
    line.colour = toneColor(line.cash ? Tone::Green : Tone::Indigo);
    methods_.push_back(std::move(line));
    shareFractions_ << share.fraction;
  }
  // Set just for an empty list; layOut() reads it under the same condition.
  if (methods_.empty()) emptyMessage_ = Translations::tr("nenhuma_venda_registrada");
}

// Finds or adds the font for a size and weight. fontKeys_ and fonts_ grow together, so one index
// fits both. In layOut() the pairs 12/600, 30/800, 18/700 and 12/400 get 0 to 3 on a fresh cache;
// when the note font asks for 12/400 later, it gets 3 again.
int CashRegisterSummaryCard::fontIndex(double size, int weight) const {
  const std::pair<double, int> key(size, weight);
  for (size_t at = 0; at < fontKeys_.size(); ++at) {
    if (fontKeys_[at] == key) return int(at);
  }
  // The widget's own family, as a label styled only by size and weight.
  QFont shown = font();
  // Rounded to whole pixels, and at least 1 because Qt refuses a pixel size of zero or less.
  shown.setPixelSize(std::max(1, int(std::lround(size))));
  shown.setWeight(QFont::Weight(weight));
  fontKeys_.push_back(key);
  fonts_.push_back(shown);
  return int(fonts_.size() - 1);
}

// Places everything for `width` from top to bottom, with `y` as the running edge. It changes no
// layout member, only the font and text width caches, so heightForWidth() can use it to try a
// width without disturbing what is on screen.
CashRegisterSummaryCard::Layout CashRegisterSummaryCard::layOut(int width) const {
  Layout out;
  out.width = width;
  // Calculations use at least 1, while out.width keeps the width asked for, since the caches
  // compare against that.
  const double w = std::max(width, 1);
  const QColor dark = toneColor(Tone::Dark);
  const QColor grey = toneColor(Tone::Grey);
  const QColor softWhite(255, 255, 255, 210);
  const QColor heroLine(255, 255, 255, 60);

  // Fonts are passed around as indices: a reference into fonts_ could dangle once fontIndex() adds
  // another.
  auto metrics = [&](int font) { return QFontMetricsF(fonts_[size_t(font)]); };
  // Rounded up so that the lines that follow start on whole pixels.
  auto lineHeight = [&](int font) { return std::ceil(metrics(font).height()); };
  // A text's width is the same at every card width: measured once.
  auto textWidth = [&](int font, const QString& text) {
    // One table per font index, added when that font first measures a text.
    if (widths_.size() <= size_t(font)) widths_.resize(size_t(font) + 1);
    QHash<QString, double>& known = widths_[size_t(font)];
    auto found = known.constFind(text);
    if (found == known.constEnd()) {
      found = known.insert(text, std::ceil(metrics(font).horizontalAdvance(text)));
    }
    return *found;
  };
  // The box is given a height no text will fill, so the result depends on the width alone.
  auto wrappedHeight = [&](int font, const QString& text, double room) {
    return std::ceil(
        metrics(font)
            .boundingRect(QRectF(0, 0, std::max(room, 1.0), 1e6), Qt::TextWordWrap, text)
            .height());
  };
  // Adds a step and returns a reference to it, which holds only until the next step is added, as
  // the list may then move. Code that needs a step later keeps its index or copies the value.
  auto op = [&](Kind kind, const QRectF& rect) -> Op& {
    out.ops.push_back(Op{});
    Op& added = out.ops.back();
    added.kind = kind;
    added.rect = rect;
    return added;
  };
  // `part` empty: drawn only (an icon).
  auto text = [&](const QString& part, const QString& whole, const QString& drawn,
                  const QRectF& rect, int font, const QColor& colour, int flags) {
    Op& added = op(Kind::Text, rect);
    added.text = drawn;
    added.font = font;
    added.colour = colour;
    added.flags = flags;
    if (!part.isEmpty()) {
      // The size before appending is the index the new entry gets. The entry holds the whole text,
      // so a label cut with an ellipsis on screen is still listed in full.
      added.shown = int(out.texts.size());
      out.texts.append(ShownText{part, whole, rect});
    }
  };
  auto badge = [&](Icon icon, const QColor& colour, double x, double y, double side) {
    Op& added = op(Kind::Badge, QRectF(x, y, side, side));
    added.fill = summaryTint(colour);
    added.colour = colour;
    // Rounded down: sides of 28 and 30 both give a radius of 7.
    added.radius = std::floor(side / 4);
    // The badge's text is the kit icon it shows.
    added.text = cash_card_parts::iconName(icon);
    // No font: a badge's text names an icon and is not drawn as text.
    added.font = -1;
  };
  auto elided = [&](int font, const QString& value, double room) {
    if (textWidth(font, value) <= room) return value;
    return metrics(font).elidedText(value, Qt::ElideRight, std::max(room, 0.0));
  };
  const int left = Qt::AlignLeft | Qt::AlignVCenter;
  const int right = Qt::AlignRight | Qt::AlignVCenter;
  const int centre = Qt::AlignCenter;

  // The hero.
  double y = 0;
  {
    // The card goes in first so that it is painted beneath its contents. Its height is known only
    // at the end, so its index is kept and the rectangle filled in then.
    const size_t card = out.ops.size();
    op(Kind::Card, {}).brandFill = true;
    out.ops[card].radius = 16;
    const double x = kSummaryHeroPadX;
    const double room = w - 2 * kSummaryHeroPadX;
    y += kSummaryHeroPadY;
    const int captionFont = fontIndex(12, 600);
    text(QStringLiteral("totalCaption"), caption_, elided(captionFont, caption_, room),
         QRectF(x, y, room, lineHeight(captionFont)), captionFont, softWhite, left);
    y += lineHeight(captionFont) + kSummaryHeroGap;
    const int totalFont = fontIndex(30, 800);
    // The total wraps instead of being cut, so a long amount on a narrow card makes the hero
    // taller.
    const double totalHeight =
        std::max(lineHeight(totalFont), wrappedHeight(totalFont, salesTotal_, room));
    text(QStringLiteral("salesTotal"), salesTotal_, salesTotal_, QRectF(x, y, room, totalHeight),
         totalFont, Qt::white, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    y += totalHeight + kSummaryHeroGap;
    op(Kind::Fill, QRectF(x, y, room, 1)).colour = heroLine;
    y += 1 + kSummaryHeroGap;
    const int valueFont = fontIndex(18, 700);
    const int smallFont = fontIndex(12, 400);
    // Two equal cells with a one-pixel line between them and a gap on each side of it. At a width
    // of 420, room is 380 and a cell 183.5; the line is at 209.5 and the second cell runs from
    // 216.5 to 400, the hero's inner edge.
    const double cell = std::max(0.0, (room - 1 - 2 * kSummaryGap) / 2);
    const double cellHeight = lineHeight(valueFont) + 2 + lineHeight(smallFont);
    const std::pair<const QString*, const QString*> cells[] = {{&orders_, &ordersCaption_},
                                                               {&ticket_, &ticketCaption_}};
    double cellX = x;
    for (const auto& [value, label] : cells) {
      text(QStringLiteral("metricValue"), *value, elided(valueFont, *value, cell),
           QRectF(cellX, y, cell, lineHeight(valueFont)), valueFont, Qt::white, centre);
      text(QStringLiteral("metricCaption"), *label, elided(smallFont, *label, cell),
           QRectF(cellX, y + lineHeight(valueFont) + 2, cell, lineHeight(smallFont)), smallFont,
           softWhite, centre);
      // True for the first cell alone: cellX starts as a copy of x and grows after it.
      if (cellX == x)
        op(Kind::Fill, QRectF(x + cell + kSummaryGap, y, 1, cellHeight)).colour = heroLine;
      cellX += cell + 2 * kSummaryGap + 1;
    }
    y += cellHeight + kSummaryHeroPadY;
    out.ops[card].rect = QRectF(0, 0, w, y);
  }

  // The sections.
  const int titleFont = fontIndex(15, 700);
  const int amountFont = fontIndex(14, 700);
  const int labelFont = fontIndex(13, 400);
  const int strongLabelFont = fontIndex(13, 700);
  const int noteFont = fontIndex(12, 400);
  const int methodFont = fontIndex(13, 600);
  const int percentFont = fontIndex(11, 700);
  for (const Section& part : sections_) {
    // The gap goes before each section, so none is left under the last.
    y += kSummaryBlockGap;
    const double top = y;
    const size_t card = out.ops.size();
    Op& face = op(Kind::Card, {});
    face.fill = Qt::white;
    face.colour = QColor::fromRgb(0xECECEC);
    face.radius = 14;
    const double x = kSummaryCardPadX;
    const double room = std::max(0.0, w - 2 * kSummaryCardPadX);
    y += kSummaryCardPadTop;
    badge(part.icon, dark, x, y, kSummaryHeadBadge);
    const double titleRoom = room - kSummaryHeadBadge - 10;
    text(QStringLiteral("sectionTitle"), part.title, elided(titleFont, part.title, titleRoom),
         QRectF(x + kSummaryHeadBadge + 10, y, titleRoom, kSummaryHeadBadge), titleFont, dark,
         left);
    y += kSummaryHeadBadge + 12;

    for (const SectionRow& row : part.rows) {
      // A highlighted row gets the line above it even when it does not ask for a divider.
      if (row.highlighted || row.dividerAbove) {
        op(Kind::Fill, QRectF(x, y, room, 1)).colour = QColor::fromRgb(0xE6E6E6);
        y += 1 + 8;
      }
      badge(row.icon, row.iconColour, x, y, kSummaryRowBadge);
      // The amount is measured first and not shortened; the label gets what remains. With a room
      // of 382 and an amount 80 wide, the label has 382 - 30 - 10 - 80 - 10 = 252 and is cut
      // beyond that.
      const double amountWidth = std::min(room, textWidth(amountFont, row.amount));
      text(QStringLiteral("rowAmount"), row.amount, row.amount,
           QRectF(x + room - amountWidth, y, amountWidth, kSummaryRowBadge), amountFont,
           row.amountColour, right);
      const int font = row.highlighted ? strongLabelFont : labelFont;
      const double labelRoom = std::max(0.0, room - kSummaryRowBadge - 10 - amountWidth - 10);
      text(QStringLiteral("rowLabel"), row.label, elided(font, row.label, labelRoom),
           QRectF(x + kSummaryRowBadge + 10, y, labelRoom, kSummaryRowBadge), font, dark, left);
      // The last row leaves out its gap, as the card's bottom padding or the note's own space
      // follows.
      y += kSummaryRowBadge + (row.last ? 0 : 10);
    }
    if (!part.note.isEmpty()) {
      y += 8;
      const double height = wrappedHeight(noteFont, part.note, room);
      text(QStringLiteral("openOrdersNote"), part.note, part.note, QRectF(x, y, room, height),
           noteFont, grey, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      y += height;
    }
    // With no methods, a symbol without a tinted square and a message are centred here, and the
    // loop below has nothing to draw.
    if (part.methods && methods_.empty()) {
      y += 12;
      const double side = 40;
      Op& empty = op(Kind::Badge, QRectF(x + (room - side) / 2, y, side, side));
      empty.fill = Qt::transparent;
      empty.colour = grey;
      empty.text = QStringLiteral("inbox");
      empty.font = -1;
      y += side + kSummaryGap;
      text(QStringLiteral("emptyMessage"), emptyMessage_, elided(labelFont, emptyMessage_, room),
           QRectF(x, y, room, lineHeight(labelFont)), labelFont, grey, centre);
      y += lineHeight(labelFont) + 12;
    }
    if (part.methods) {
      for (size_t at = 0; at < methods_.size(); ++at) {
        const Method& method = methods_[at];
        badge(method.cash ? Icon::Money : Icon::Card, method.colour, x, y, kSummaryRowBadge);
        const double totalWidth = std::min(room, textWidth(amountFont, method.total));
        text(QStringLiteral("methodTotal"), method.total, method.total,
             QRectF(x + room - totalWidth, y, totalWidth, kSummaryRowBadge), amountFont, dark,
             right);
        // Two limits apply to the name. With a room of 382 and a total 90 wide, 250 remain, but
        // the text is still cut at 220.
        const double nameRoom =
            std::max(0.0, room - kSummaryRowBadge - kSummaryGap - totalWidth - kSummaryGap);
        text(QStringLiteral("methodName"), method.name,
             elided(methodFont, method.name, std::min(nameRoom, kSummaryMethodNameMax)),
             QRectF(x + kSummaryRowBadge + kSummaryGap, y, nameRoom, kSummaryRowBadge), methodFont,
             dark, left);
        y += kSummaryRowBadge + kSummaryGap;

        // The bar, the order count and the share in its pill.
        const double pillWidth = textWidth(percentFont, method.percent) + 12;
        const double pillHeight = lineHeight(percentFont) + 2;
        const double countWidth = textWidth(noteFont, method.count);
        // The tallest of the bar, the count and the pill sets the row's height; the bar and the
        // pill are then centred in it.
        const double rowHeight = std::max({6.0, lineHeight(noteFont), pillHeight});
        // The pill is a badge without text, so paintEvent() draws its tint and no symbol.
        Op& pill = op(Kind::Badge, QRectF(x + room - pillWidth, y + (rowHeight - pillHeight) / 2,
                                          pillWidth, pillHeight));
        pill.fill = summaryTint(method.colour);
        pill.radius = 5;
        pill.font = -1;
        // Copied because adding the text step below may move the list and leave `pill` dangling.
        const QRectF pillRect = pill.rect;
        text(QStringLiteral("sharePercent"), method.percent, method.percent, pillRect, percentFont,
             method.colour, centre);
        // Placed from the right: the pill, the count, then the bar in what is left. At a width of
        // 420 the right edge is 401; a pill of 40 and a count of 60 put the count at 295, and the
        // bar runs 270 wide from 19.
        const double countX = x + room - pillWidth - kSummaryGap - countWidth;
        text(QStringLiteral("methodCount"), method.count, method.count,
             QRectF(countX, y, countWidth, rowHeight), noteFont, grey, right);
        Op& bar = op(Kind::Bar, QRectF(x, y + (rowHeight - 6) / 2,
                                       std::max(0.0, countX - kSummaryGap - x), 6));
        bar.colour = method.colour;
        bar.fraction = method.fraction;
        y += rowHeight + (at + 1 == methods_.size() ? 0 : 12);
      }
    }
    y += kSummaryCardPadBottom;
    // The section's height is known now, so its face gets its rectangle.
    out.ops[card].rect = QRectF(0, top, w, y - top);
  }
  // Rounded up so that a fraction of a pixel is not cut off the bottom.
  out.height = int(std::ceil(y));
  return out;
}

// Called before layout_ is read for painting or for its texts. The width is the sole key, which
// suffices because the contents are fixed after construction and changeEvent() resets the layout
// for a new font.
void CashRegisterSummaryCard::ensureLaidOut() const {
  if (layout_.width == width()) return;
  layout_ = layOut(width());
}

// The reference is into the current layout: a new layout replaces the list, so it should not be
// held across a resize or a change of font.
const QList<CashRegisterSummaryCard::ShownText>& CashRegisterSummaryCard::shownTexts() const {
  ensureLaidOut();
  return layout_.texts;
}

// Matches come in drawing order: "metricValue" gives the order count, then the average ticket.
QStringList CashRegisterSummaryCard::texts(const QString& part) const {
  QStringList out;
  for (const ShownText& shown : shownTexts()) {
    if (shown.part == part) out << shown.text;
  }
  return out;
}

// Answers from the current layout if the width fits, else from the one remembered measurement. A
// trial width does not replace layout_, which must keep matching the widget's real width.
int CashRegisterSummaryCard::heightForWidth(int width) const {
  if (width == layout_.width) return layout_.height;
  if (width != measuredWidth_) {
    measuredWidth_ = width;
    measuredHeight_ = layOut(width).height;
  }
  return measuredHeight_;
}

QSize CashRegisterSummaryCard::sizeHint() const {
  return {420, heightForWidth(420)};
}

QSize CashRegisterSummaryCard::minimumSizeHint() const {
  return {240, heightForWidth(240)};
}

void CashRegisterSummaryCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ensureLaidOut();
}

// The fonts derive from the widget's own, and text widths, step positions and font indices derive
// from them, so everything goes at once. updateGeometry() then makes the parent layout ask for the
// height again.
void CashRegisterSummaryCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    fonts_.clear();
    fontKeys_.clear();
    widths_.clear();
    layout_ = {};
    // Marks the remembered measurement as empty.
    measuredWidth_ = -1;
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

namespace {

// A valid `colour` means an outline. Its one-pixel pen is centred on the path, so the rectangle is
// drawn in by half a pixel to cover whole pixels, and the radius shrinks with it to keep the outer
// curve.
void paintRoundedFace(QPainter& painter, const Op& face) {
  if (face.colour.isValid()) {
    painter.setPen(QPen(face.colour, 1));
    painter.setBrush(face.fill);
    painter.drawRoundedRect(face.rect.adjusted(0.5, 0.5, -0.5, -0.5), face.radius - 0.5,
                            face.radius - 0.5);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(face.fill);
    painter.drawRoundedRect(face.rect, face.radius, face.radius);
  }
}

// A section's face (a rounded fill with an optional one-pixel outline, on
// whole pixels). Only its rounded ends are drawn smoothed; the straight
// middle is plain fills: smoothing a face thousands of pixels tall was most
// of a card's painting.
void paintFace(QPainter& painter, const Op& face, const QRectF& dirty) {
  const QRectF rect = face.rect;
  // One pixel more than the radius, so the curve lies wholly within the band: a radius of 14 gives
  // bands of 15, and a face up to 32 tall is drawn in one piece.
  const double cap = face.radius + 1;
  if (rect.height() <= 2 * cap + 2) {
    paintRoundedFace(painter, face);
    return;
  }
  Op end = face;
  for (const bool top : {true, false}) {
    const QRectF band(rect.x(), top ? rect.top() : rect.bottom() - cap, rect.width(), cap);
    if (!band.intersects(dirty)) continue;
    // Draws a shape two bands tall but clips it to one, which hides its opposite rounded end. For
    // a face from 0 to 400, the top shape is 0 to 30 clipped to 15, and the bottom one 370 to 400
    // clipped from 385.
    end.rect = QRectF(rect.x(), top ? rect.top() : rect.bottom() - 2 * cap, rect.width(), 2 * cap);
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    paintRoundedFace(painter, end);
    painter.restore();
  }
  const QRectF middle(rect.x(), rect.top() + cap, rect.width(), rect.height() - 2 * cap);
  painter.fillRect(middle, face.fill);
  if (face.colour.isValid()) {
    // The middle is a plain fill without a pen, so the outline's left and right sides are added to
    // join those of the two ends.
    painter.fillRect(QRectF(middle.left(), middle.top(), 1, middle.height()), face.colour);
    painter.fillRect(QRectF(middle.right() - 1, middle.top(), 1, middle.height()), face.colour);
  }
}

}  // namespace

// Replays the steps in list order, later ones over earlier ones, which is why layOut() adds each
// card before its contents.
void CashRegisterSummaryCard::paintEvent(QPaintEvent* event) {
  ensureLaidOut();
  const QRectF dirty(event->rect());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Op& step : layout_.ops) {
    // Steps outside the area to repaint are skipped, so a small update of a tall card stays cheap.
    if (!step.rect.intersects(dirty)) continue;
    switch (step.kind) {
      case Kind::Card:
        if (step.brandFill) {
          // The brand as it is now: a change of the brand shows at the next repaint.
          Op face = step;
          face.fill = KitTheme::brandPrimary();
          paintFace(painter, face, dirty);
        } else {
          paintFace(painter, step, dirty);
        }
        break;
      case Kind::Badge:
        painter.setPen(Qt::NoPen);
        painter.setBrush(step.fill);
        painter.drawRoundedRect(step.rect, step.radius, step.radius);
        if (!step.text.isEmpty()) {
          // The symbol takes about 60 % of the square.
          const double side = std::round(step.rect.height() * 0.6);
          const QPixmap symbol =
              KitPainting::tintedIcon(step.text, side, step.colour, devicePixelRatioF());
          // Centred on the square: a badge of 30 gets a symbol of 18, one of 40 a symbol of 24.
          painter.drawPixmap(
              QPointF(step.rect.center().x() - side / 2, step.rect.center().y() - side / 2),
              symbol);
        }
        break;
      case Kind::Text:
        // The index is valid here because ensureLaidOut() built the steps and fonts_ together.
        painter.setFont(fonts_[size_t(step.font)]);
        painter.setPen(step.colour);
        painter.drawText(step.rect, step.flags, step.text);
        break;
      case Kind::Fill:
        painter.fillRect(step.rect, step.colour);
        break;
      case Kind::Bar: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(0xEEEEEE));
        painter.drawRoundedRect(step.rect, 3, 3);
        // The grey track is drawn in full first; a share of zero leaves it bare. A fraction of
        // 0.25 on a bar of 270 colours 67.5 from the left.
        if (step.fraction > 0) {
          QRectF chunk = step.rect;
          chunk.setWidth(step.rect.width() * step.fraction);
          painter.setBrush(step.colour);
          painter.drawRoundedRect(chunk, 3, 3);
        }
        break;
      }
    }
  }
}

}  // namespace zunaro
