/*
 * Turns a card's face into a list of painting steps with their boxes, and replays that list on a
 * painter. The arranging goes down the card with one running y: header, sections, action row,
 * divider and footer. It runs with an output to fill or without one to get the height alone, so y
 * has to advance the same way in both runs, or the card would be given a height that does not
 * match what is painted. CardPen serves both runs by measuring each text and recording a step only
 * when there is a list. Painting measures nothing again and follows the order of the list.
 */
#include "widgets/order_editing/orders_card_arranger.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_editing/order_line_parts.h"
#include "widgets/order_editing/orders_card_detail_lines.h"
#include "widgets/order_editing/orders_card_item_face.h"

namespace zunaro {
namespace {

const QColor kCardDividerGrey = QColor::fromRgba(0xFFEAEAEA);
constexpr int kCardMarginX = 14;
constexpr int kCardMarginTop = 12;
constexpr int kCardMarginBottom = 10;
constexpr int kCardSpacing = 8;
constexpr double kCardDetailSize = 13;

using Op = orders_card::CardPaintOp;
using order_line::MeasuredFont;

// Adds painting steps while measuring: `out` is null when only the height
// is wanted. Fonts and text widths come from the cards' shared measures.
class CardPen {
 public:
  explicit CardPen(std::vector<Op>* out) : out_(out) {}

  // The pen keeps plain pointers into the shared store. Adding further fonts there does not move
  // them, but a change of the application's font destroys them, so a pen must not live longer than
  // one arrangement.
  MeasuredFont& font(double size, int weight) {
    for (const auto& [known, font] : fonts_) {
      if (known.first == size && known.second == weight) return *font;
    }
    MeasuredFont& found = order_line::measuredFont(size, weight);
    fonts_.emplace_back(std::make_pair(size, weight), &found);
    return found;
  }

  double advance(MeasuredFont& font, const QString& text) { return font.advance(text); }

  // One line of text at its natural width (clipped to `maxWidth`); answers
  // its size.
  QSizeF line(const QString& text, double size, int weight, const QColor& color, QPointF at,
              double maxWidth, int align = Qt::AlignLeft | Qt::AlignVCenter, bool elide = false) {
    MeasuredFont& face = font(size, weight);
    // Rounded up with one pixel to spare, so the box is not narrower than the text: an advance of
    // 41.3 gives 43.
    const double natural = std::ceil(advance(face, text)) + 1;
    const double width = std::min(natural, maxWidth);
    if (out_) {
      Op op;
      op.kind = Op::Kind::Text;
      // When a narrow card leaves a negative maxWidth, the box gets no width. Such a box
      // intersects nothing, so paint passes over the step.
      op.box = QRectF(at, QSizeF(std::max(0.0, width), face.lineBox()));
      op.text = elide && natural > maxWidth
                    ? face.metrics().elidedText(text, Qt::ElideRight, maxWidth)
                    : text;
      op.font = face.font();
      op.color = color;
      op.flags = align;
      out_->push_back(std::move(op));
    }
    return {width, face.lineBox()};
  }

  // Has to give the same figure as the natural width in line. Callers place a text at the right
  // edge minus this width and pass it as maxWidth too, so a difference would shift the text or cut
  // it.
  double lineWidth(const QString& text, double size, int weight) {
    return std::ceil(advance(font(size, weight), text)) + 1;
  }

  // A text wrapped to `width` (at word boundaries, or anywhere for a word
  // longer than the line); answers its height.
  double wrapped(const QString& text, double size, int weight, const QColor& color, QPointF at,
                 double width) {
    MeasuredFont& face = font(size, weight);
    // A long price beside the text can leave no room or less than none; at least 1 keeps the
    // layout's line width positive.
    width = std::max(width, 1.0);
    // Text that fits on one line needs no layout. The bare advance is compared, without the spare
    // pixel: an advance of 99.5 in a width of 100 stays on one line, in a box of min(101, 100) =
    // 100. Text with a newline goes to the layout whatever its width.
    if (advance(face, text) <= width && !text.contains(QLatin1Char('\n'))) {
      return line(text, size, weight, color, at, width).height();
    }
    // The step keeps this layout, so painting draws the lines as broken here instead of shaping
    // the text once more.
    auto layout = std::make_shared<QTextLayout>(text, face.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine next = layout->createLine(); next.isValid(); next = layout->createLine()) {
      // Each line needs its width before its height is read and before the next line is created,
      // because the width decides where the next one begins.
      next.setLineWidth(width);
      next.setPosition(QPointF(0, y));
      y += next.height();
    }
    layout->endLayout();
    const double height = std::max(y, face.lineBox());
    if (out_) {
      Op op;
      op.kind = Op::Kind::Wrapped;
      op.box = QRectF(at, QSizeF(width, height));
      op.color = color;
      op.layout = std::move(layout);
      out_->push_back(std::move(op));
    }
    return height;
  }

  // A price with its breakdown below it in grey, both ending at `right`;
  // answers their height.
  double price(const QString& value, const QString& breakdown, double right, double y, int align) {
    // The measured width is both the offset from `right` and the limit, so the box ends exactly
    // there: with right at 546, a value 60 wide starts at 486 and a breakdown 45 wide at 501. The
    // box is as wide as the text needs, so `align` moves the value by no more than the spare
    // pixel.
    const double valueWidth = lineWidth(value, kCardDetailSize, 500);
    double bottom = y + line(value, kCardDetailSize, 500, orders_card::kCardText,
                             QPointF(right - valueWidth, y), valueWidth, align)
                            .height();
    if (!breakdown.isEmpty()) {
      const double breakdownWidth = lineWidth(breakdown, 11, 400);
      bottom += line(breakdown, 11, 400, orders_card::kCardGrey,
                     QPointF(right - breakdownWidth, bottom), breakdownWidth)
                    .height();
    }
    return bottom - y;
  }

  // The width that price takes.
  double priceWidth(const QString& value, const QString& breakdown) {
    // Sizes and weights have to stay those used in price. The name beside a price is wrapped in
    // what this width leaves, and would run into the price if the two differed.
    const double valueWidth = lineWidth(value, kCardDetailSize, 500);
    return breakdown.isEmpty() ? valueWidth : std::max(valueWidth, lineWidth(breakdown, 11, 400));
  }

  void add(Op op) {
    if (out_) out_->push_back(std::move(op));
  }

 private:
  std::vector<Op>* out_;
  // The fonts this arrangement asked for, found again without the shared
  // measures' check of the application's font.
  std::vector<std::pair<std::pair<double, int>, MeasuredFont*>> fonts_;
};

// A short text on a light tint of a colour (the line total, an option's
// "2×"): its size.
QSizeF cardTintSize(const QString& text, double fontSize, int padding, std::optional<int> height) {
  // The padding is the sum of both sides, as the text is drawn centred: 18 around a text 52 wide
  // gives 70, with 9 on each side. Without a given height, the font's height plus 8 is used.
  MeasuredFont& font = order_line::measuredFont(fontSize, 700);
  return QSizeF(font.wholeAdvance(text) + padding,
                height.value_or(font.wholeMetrics().height() + 8));
}

Op cardTintOp(const QString& text, double fontSize, QRectF box, QColor tint, double alpha,
              double radius, QColor textColor) {
  Op op;
  op.kind = Op::Kind::Tint;
  op.box = box;
  op.text = text;
  op.font = order_line::measuredFont(fontSize, 700).font();
  // The alpha goes onto the parameter's own copy, so the caller's colour stays as it was and can
  // also be passed as the opaque text colour.
  tint.setAlphaF(alpha);
  op.fill = tint;
  op.color = std::move(textColor);
  op.radius = radius;
  return op;
}

// Fills just the fields these kinds share. A text step made here still needs its font and flags,
// as the option group's title shows.
Op cardOp(Op::Kind kind, QRectF box, QColor color, QString text = QString()) {
  Op op;
  op.kind = kind;
  op.box = box;
  op.color = std::move(color);
  op.text = std::move(text);
  return op;
}

}  // namespace

// An output should come in fresh: the steps and delete boxes are appended to what it holds, and
// the boxes of the check box and the delivered mark are written only when those show. The action
// buttons alone are replaced as a whole.
int OrdersCardArranger::arrange(const orders_card::CardFace& face,
                                const OrdersCardControls& controls, int width,
                                orders_card::CardArrangement* out) {
  const QColor primary = KitTheme::current().primary;
  CardPen pen(out ? &out->ops : nullptr);
  const double left = kCardMarginX;
  // The content is at least 40 wide, however narrow the card. A width of 560 gives 546 and so 532
  // of content; a width of 50 gives 54 instead of 36.
  const double right = std::max(left + 40, double(width - kCardMarginX));
  double y = kCardMarginTop;

  // The header: check box, delivered mark, kitchen chip, the name, and the
  // money on the right.
  double x = left;
  double headerHeight = 0;
  if (controls.check) {
    const QSize size = *controls.check;
    if (out) out->check = QRect(QPoint(int(x), int(y)), size);
    x += size.width() + 6;
    headerHeight = std::max(headerHeight, double(size.height()));
  }
  if (controls.delivered) {
    if (out) out->delivered = QRect(int(x), int(y), 22, 22);
    x += 22 + 6;
    headerHeight = std::max(headerHeight, 22.0);
  }
  if (face.kds) {
    const QSize size = OrderItemChipWidget::sizeFor(*face.kds);
    if (out) {
      Op op;
      op.kind = Op::Kind::Chip;
      op.box = QRectF(QPointF(x, y), QSizeF(size));
      // The step points at the chip inside the face and does not copy it, so the face has to stay
      // in place, unchanged, until the arrangement has been painted for the last time.
      op.chip = &*face.kds;
      out->ops.push_back(std::move(op));
    }
    x += size.width() + 6 + 2;
    headerHeight = std::max(headerHeight, double(size.height()));
  }
  // The money column is measured before the name is placed, because its widest part decides where
  // the name has to wrap.
  const QSizeF total = cardTintSize(face.total, 15, 18, std::nullopt);
  double moneyWidth = total.width();
  if (!face.unit.isEmpty()) moneyWidth = std::max(moneyWidth, pen.lineWidth(face.unit, 12, 400));
  QSize paymentSize;
  if (face.payment) paymentSize = OrderItemChipWidget::sizeFor(*face.payment);
  moneyWidth = std::max(moneyWidth, double(paymentSize.width()));
  {
    double moneyY = y;
    pen.add(cardTintOp(face.total, 15, QRectF(QPointF(right - total.width(), moneyY), total),
                       primary, 0.12, 6, orders_card::kCardText));
    moneyY += total.height();
    if (!face.unit.isEmpty()) {
      const double unitWidth = pen.lineWidth(face.unit, 12, 400);
      moneyY += 3;
      moneyY += pen.line(face.unit, 12, 400, orders_card::kCardGrey,
                         QPointF(right - unitWidth, moneyY), unitWidth)
                    .height();
    }
    if (face.paymentRoom) {
      moneyY += 3;
      if (face.payment && out) {
        Op op;
        op.kind = Op::Kind::Chip;
        op.box = QRectF(QPointF(right - paymentSize.width(), moneyY), QSizeF(paymentSize));
        op.chip = &*face.payment;
        out->ops.push_back(std::move(op));
      }
      moneyY += paymentSize.height();
    }
    headerHeight = std::max(headerHeight, moneyY - y);
  }
  // With right at 546, money 70 wide and x at 14, the name gets 546 - 70 - 6 - 14 = 456. On a
  // narrow card it keeps at least 20.
  const double nameWidth = std::max(20.0, right - moneyWidth - 6 - x);
  // The name comes last in the header, since a name of several lines can be taller than the marks
  // and the money, and the sections have to start below the tallest.
  headerHeight = std::max(headerHeight, pen.wrapped(face.name, 16, 600, orders_card::kCardText,
                                                    QPointF(x, y), nameWidth));
  y += headerHeight;

  // The sections, each part below the one before.
  using Kind = orders_card::CardFace::Detail::Kind;
  const double innerWidth = right - left;
  for (const orders_card::CardFace::Detail& detail : face.details) {
    // The gap goes before each section, so the last one leaves none behind it; the action row adds
    // its own.
    y += kCardSpacing;
    switch (detail.kind) {
      case Kind::Header: {
        Op icon = cardOp(Op::Kind::Icon, QRectF(left, y + 5, 16, 16), primary, detail.icon);
        pen.add(std::move(icon));
        pen.line(detail.text, 13, 600, primary, QPointF(left + 22, y + 4), innerWidth - 22);
        // A fixed step, whatever the font's height. The text starts 22 from the left as well: the
        // icon's 16 and a gap of 6.
        y += 22;
        break;
      }
      case Kind::Combo: {
        pen.add(cardOp(Op::Kind::Dot, QRectF(left, y, 10, 16), orders_card::kCardGrey));
        // The one text here that is elided: a combo keeps to one line and ends in dots when it is
        // wider than the 516 left at a card width of 560.
        const QSizeF size = pen.line(detail.text, kCardDetailSize, 400, orders_card::kCardText,
                                     QPointF(left + 16, y), innerWidth - 16,
                                     Qt::AlignLeft | Qt::AlignVCenter, true);
        y += std::max(16.0, size.height());
        break;
      }
      case Kind::Flavor: {
        // The amount has a column of 30 and a gap of 8, so the names of all flavors start at 38,
        // whatever their amounts.
        const QSizeF lead =
            pen.line(detail.lead, 12, 700, orders_card::kCardText, QPointF(left, y), 30);
        double valueWidth = 0;
        if (!detail.value.isEmpty()) {
          valueWidth = pen.lineWidth(detail.value, kCardDetailSize, 500);
          pen.line(detail.value, kCardDetailSize, 500, orders_card::kCardText,
                   QPointF(right - valueWidth, y), valueWidth);
          // The gap of 8 counts only with a value; without one the name runs to the right edge. At
          // a card width of 560 and a value 60 wide, the name gets 532 - 38 - 68 = 426.
          valueWidth += 8;
        }
        const double nameHeight =
            pen.wrapped(detail.text, kCardDetailSize, 400, orders_card::kCardText,
                        QPointF(left + 38, y), innerWidth - 38 - valueWidth);
        y += std::max(lead.height(), nameHeight);
        break;
      }
      case Kind::Additional: {
        double end = right;
        double height = 0;
        if (detail.deleteIndex >= 0) {
          const QRect box(int(right) - 24, int(y), 24, 24);
          // The boxes carry no index of their own. They follow the order of the details, so the
          // owner has to match them with its delete buttons by position among the add-ons whose
          // deleteIndex is not negative.
          if (out) out->deletes.push_back(box);
          // The price moves left of the button: with right at 546 the button starts at 522 and the
          // price ends at 516. The row is then at least 24 high, so that the next section stays
          // clear of the button.
          end -= 24 + 6;
          height = 24;
        }
        const double valueWidth = pen.priceWidth(detail.value, detail.breakdown);
        height = std::max(height, pen.price(detail.value, detail.breakdown, end, y,
                                            Qt::AlignRight | Qt::AlignVCenter));
        height =
            std::max(height, pen.wrapped(detail.text, kCardDetailSize, 400, orders_card::kCardText,
                                         QPointF(left, y), end - valueWidth - 6 - left));
        y += height;
        break;
      }
      case Kind::OptionGroup: {
        // The group's name in spaced capitals, its options behind a rule.
        const MeasuredFont& spaced = order_line::measuredFont(11, 700, 0.8);
        const double titleHeight = spaced.lineBox();
        if (out) {
          Op title = cardOp(Op::Kind::Text, QRectF(left, y, innerWidth, titleHeight), primary,
                            detail.text);
          title.font = spaced.font();
          title.flags = Qt::AlignLeft | Qt::AlignVCenter;
          out->ops.push_back(std::move(title));
        }
        y += titleHeight + 3;
        const double rowsTop = y;
        // The rule's indent of 2, its width of 2 and a gap of 8: with left at 14 the rows start at
        // 26.
        const double rowLeft = left + 2 + 2 + 8;
        for (size_t i = 0; i < detail.options.size(); ++i) {
          const orders_card::CardFace::OptionRow& row = detail.options[i];
          // The small gap separates rows, so none comes before the first one, and the rule starts
          // level with it.
          if (i > 0) y += 2;
          double rowHeight = 0;
          double nameLeft = rowLeft;
          if (!row.chip.isEmpty()) {
            const QSizeF chip = cardTintSize(row.chip, 11, 10, 18);
            pen.add(cardTintOp(row.chip, 11, QRectF(QPointF(rowLeft, y), chip), primary, 0.15, 5,
                               primary));
            nameLeft += chip.width() + 6;
            rowHeight = chip.height();
          } else {
            pen.add(cardOp(Op::Kind::Dot, QRectF(rowLeft, y, 10, 16), orders_card::kCardGrey));
            nameLeft += 16;
            rowHeight = 16;
          }
          double valueWidth = 0;
          if (!row.value.isEmpty()) {
            // The price's width is taken even when nothing is recorded, because the name's
            // wrapping, and so the row's height, depends on it.
            valueWidth = pen.priceWidth(row.value, row.breakdown);
            rowHeight = std::max(rowHeight, pen.price(row.value, row.breakdown, right, y,
                                                      Qt::AlignLeft | Qt::AlignVCenter));
            valueWidth += 6;
          }
          rowHeight = std::max(rowHeight,
                               pen.wrapped(row.name, kCardDetailSize, 400, orders_card::kCardText,
                                           QPointF(nameLeft, y), right - valueWidth - nameLeft));
          y += rowHeight;
        }
        // The rule can be added only now that the rows' height is known: two rows of 18 with their
        // gap make it 38 high. A group without options gives it no height, and nothing is painted.
        pen.add(cardOp(Op::Kind::Fill, QRectF(left + 2, rowsTop, 2, y - rowsTop), primary));
        break;
      }
      case Kind::Observation:
        y +=
            pen.wrapped(detail.text, 13, 400, orders_card::kCardText, QPointF(left, y), innerWidth);
        break;
    }
  }

  // The action row: the quantity buttons in their frame on the left, the
  // others on the right.
  y += kCardSpacing + 2;
  {
    double bx = left + 3;
    bool inFrame = true;
    double frameEnd = left;
    std::vector<QRect> placed;
    // Buttons stand 4 apart, and the frame keeps 3 free at each end. Widths of 36, 40 and 36 from
    // left 14 start at 17, 57 and 101; the end is then 141 - 4 + 3 = 140, a frame 126 wide.
    for (const int w : controls.quantityWidths) {
      placed.emplace_back(int(bx), int(y + 3), w, orders_card::kActionHeight);
      bx += w + 4;
      frameEnd = bx - 4 + 3;
    }
    inFrame = !placed.empty();
    if (inFrame)
      pen.add(cardOp(Op::Kind::Outline, QRectF(left, y, frameEnd - left, 40),
                     QColor::fromRgba(0xFFE0E0E0)));
    // These boxes are made from the right edge inwards, so the group stays flush right for
    // whatever number of buttons shows.
    double rx = right;
    std::vector<QRect> rightSide;
    for (int button = 0; button < controls.rightButtons; ++button) {
      rx -= orders_card::kActionWidth;
      rightSide.emplace_back(int(rx), int(y + 3), orders_card::kActionWidth,
                             orders_card::kActionHeight);
      rx -= 6;
    }
    // Turned round to run from left to right. The owner gets one list, the quantity buttons first
    // and these after them, and has to hand the boxes to its shown buttons in that same order.
    std::reverse(rightSide.begin(), rightSide.end());
    if (out) {
      out->buttons = placed;
      out->buttons.insert(out->buttons.end(), rightSide.begin(), rightSide.end());
    }
  }
  // The row takes its room even when no button shows, so cards with the same content have the same
  // height with and without buttons.
  y += 40 + 2;

  // The divider and the footer: who launched the line and when.
  y += kCardSpacing;
  pen.add(cardOp(Op::Kind::Fill, QRectF(left, y, innerWidth, 1), kCardDividerGrey));
  y += 1 + kCardSpacing;
  double footerHeight = 16;
  const KitTextStyle& dateStyle = face.footerDateStyle;
  const double dateWidth = pen.lineWidth(face.footerDate, dateStyle.size, dateStyle.weight);
  // Needed in the height-only run as well, since a large date font can make the footer taller than
  // its least height of 16, or 30 with the avatar.
  const double dateHeight = pen.font(dateStyle.size, dateStyle.weight).lineBox();
  double userHeight = 0;
  if (face.hasUser) {
    footerHeight = std::max(footerHeight, 30.0);
    userHeight = pen.font(13, 500).lineBox();
  }
  footerHeight = std::max({footerHeight, dateHeight, userHeight});
  // y does not change in this block, so the height-only run can skip it. Each part is centred in
  // the footer's height: in a footer of 30 the icon of 16 starts 7 down.
  if (out) {
    const double dateX = right - dateWidth;
    pen.line(face.footerDate, dateStyle.size, dateStyle.weight, dateStyle.color,
             QPointF(dateX, y + (footerHeight - dateHeight) / 2), dateWidth);
    const QRectF iconBox(dateX - 8 - 16, y + (footerHeight - 16) / 2, 16, 16);
    // The name decides only between two looks: "history" gives the orange kit icon, and whatever
    // else is there gives the grey clock.
    if (face.footerIcon == QLatin1String("history")) {
      pen.add(cardOp(Op::Kind::Icon, iconBox, orders_card::kRetroactiveOrange, face.footerIcon));
    } else {
      pen.add(cardOp(Op::Kind::Clock, iconBox, orders_card::kCardGrey));
    }
    if (face.hasUser) {
      pen.add(cardOp(Op::Kind::Avatar, QRectF(left, y + (footerHeight - 30) / 2, 30, 30), primary,
                     face.userInitial));
      const double userX = left + 30 + 8;
      // The user's name gets what is left up to 8 before the icon, and is clipped there, not
      // elided. On a card too narrow for it the width stops at 0.
      pen.line(face.footerUser, 13, 500, orders_card::kCardText,
               QPointF(userX, y + (footerHeight - userHeight) / 2),
               std::max(0.0, iconBox.left() - 8 - userX));
    }
  }
  y += footerHeight + kCardMarginBottom;
  // Rounded up, so that a fractional last line is not cut at the bottom of the card.
  return int(std::ceil(y));
}

// The painter's state is not put back afterwards, and the render hints are left to the caller.
// Each step sets the pen, brush and font it needs and must not count on those of the step before,
// which may have been skipped.
void OrdersCardArranger::paint(QPainter& painter, const orders_card::CardArrangement& arranged,
                               const QRectF& dirty, qreal ratio) {
  for (const Op& op : arranged.ops) {
    // A step is left out on the strength of its box alone, so whatever it draws has to stay within
    // that box, or parts would be missing after a partial repaint.
    if (!op.box.intersects(dirty)) continue;
    switch (op.kind) {
      case Op::Kind::Text:
        painter.setPen(op.color);
        painter.setFont(op.font);
        painter.drawText(op.box, op.flags, op.text);
        break;
      case Op::Kind::Wrapped:
        painter.setPen(op.color);
        // The lines were positioned from 0, so the box's corner is all it takes to put them in
        // place.
        op.layout->draw(&painter, op.box.topLeft());
        break;
      case Op::Kind::Chip:
        OrderItemChipWidget::paint(painter, *op.chip, op.box, ratio);
        break;
      case Op::Kind::Tint:
        // The tint is filled without a pen, or an outline in the last used colour would surround
        // it; the pen is set again for the text on top.
        painter.setPen(Qt::NoPen);
        painter.setBrush(op.fill);
        painter.drawRoundedRect(op.box, op.radius, op.radius);
        painter.setPen(op.color);
        painter.setFont(op.font);
        painter.drawText(op.box, Qt::AlignCenter, op.text);
        break;
      case Op::Kind::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(op.color);
        // The dot sits 4 from the left of its box with a radius of 2.5, so it covers 1.5 to 6.5 of
        // a width of 10.
        painter.drawEllipse(QPointF(op.box.left() + 4, op.box.center().y()), 2.5, 2.5);
        break;
      case Op::Kind::Fill:
        painter.fillRect(op.box, op.color);
        break;
      case Op::Kind::Icon:
        painter.drawPixmap(op.box.topLeft(),
                           order_line::icon(op.text, op.box.width(), op.color, ratio));
        break;
      case Op::Kind::Clock:
        paintKitIcon(painter, KitIcon::Clock, op.box, op.color);
        break;
      case Op::Kind::Avatar: {
        // Who launched the line: the first letter of the name in a circle.
        QColor tint = op.color;
        tint.setAlphaF(0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(op.box);
        // Without an initial, a person icon takes its place, 6 in from each side: 18 wide in the
        // circle of 30.
        if (op.text.isEmpty()) {
          paintKitIcon(painter, KitIcon::Person, op.box.adjusted(6, 6, -6, -6), op.color);
        } else {
          painter.setPen(op.color);
          painter.setFont(KitPainting::font(13, 700));
          painter.drawText(op.box, Qt::AlignCenter, op.text);
        }
        break;
      }
      case Op::Kind::Outline:
        painter.setPen(QPen(op.color, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards, so that the line, 1 wide and centred on its path, lies wholly
        // inside the box.
        painter.drawRoundedRect(op.box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        break;
    }
  }
}

}  // namespace zunaro
