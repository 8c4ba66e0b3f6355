/*
 * Lays out and paints one client card and gives the client lists their shared search set-up. A
 * subclass fills the card while it is built, through the leading, line and trailing setters, and
 * each of these asks the layout for a new size. One function, place(), works out the boxes for a
 * given width; heightForWidth() takes the height from it and paintRow() draws into its boxes, so
 * measuring and drawing agree as long as both go through it. The free functions at the end are
 * what the list template calls for its bar, body options and search field.
 */
#include "widgets/clients/client_search_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "translations/translations.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// Measures for place(). The reported height and the drawing both come from it, so a change here
// moves both together.
constexpr int kTilePadX = 14;
constexpr int kTilePadY = 10;
constexpr int kTileSpacing = 12;
constexpr int kTileLineSpacing = 2;
constexpr int kTileChevron = 22;
const QColor kTileNameColour = QColor::fromRgba(0xFF232323);
const QColor kTilePhoneColour = QColor::fromRgba(0xFF6B6B6B);
const QColor kTileChevronColour = QColor::fromRgba(0xFF9A9A9A);

}  // namespace

ClientSearchTile::ClientSearchTile(const Client& client, const QString& objectName, QWidget* parent)
    : PaintedRow(0, parent), client_(client) {
  setObjectName(objectName);
  setCursor(Qt::PointingHandCursor);
  // The height follows the wrapped texts at the width the list gives.
  setHeightFollowsWidth();
  setAccessibleName(client_.name);
  lines_.append(Line{client_.name, 15, 600, kTileNameColour});
  const QString phone = client_.maskPhone();
  if (!phone.isEmpty()) lines_.append(Line{phone, 13, 400, kTilePhoneColour});
  // The card has a single target, so the index that comes with the signal tells nothing and is
  // dropped.
  connect(this, &PaintedRow::activated, this, [this](int) { Q_EMIT tapped(); });
  refreshTargets();
}

// A box of 0, the starting value, means no leading part: place() then reserves no room for it. An
// invalid disc colour leaves the icon on the bare card.
void ClientSearchTile::setLeading(const QString& name, int iconSize, const QColor& tint, int box,
                                  const QColor& disc) {
  leadingIcon_ = name;
  leadingSize_ = iconSize;
  leadingTint_ = tint;
  leadingBox_ = box;
  leadingDisc_ = disc;
  updateGeometry();
}

void ClientSearchTile::addLine(const Line& line) {
  lines_.append(line);
  updateGeometry();
}

void ClientSearchTile::setNameLines(int maxLines) {
  // Index 0 is there from the constructor on, which appends the name before anything else. Index 1
  // is not fixed: it is the phone, or the first added line when the client has no phone.
  lines_[0].maxLines = maxLines;
  updateGeometry();
}

void ClientSearchTile::setTrailing(const Line& line) {
  trailing_ = line;
  updateGeometry();
}

QFont ClientSearchTile::lineFont(const Line& line) {
  QFont font = QApplication::font();
  font.setPixelSize(line.size);
  font.setWeight(QFont::Weight(line.weight));
  return font;
}

int ClientSearchTile::lineHeight(const Line& line, int width) {
  const QFontMetrics metrics(lineFont(line));
  // The box is far taller than any text here, so only the width decides where the text wraps. The
  // width is kept at 1 or more for very narrow cards.
  int height = metrics
                   .boundingRect(QRect(0, 0, std::max(1, width), 100000),
                                 Qt::AlignLeft | Qt::TextWordWrap, line.text)
                   .height();
  // With a line spacing of 18 and two lines at most, the cap is 38. The text is not shortened;
  // paintRow() clips what lies below the cap.
  if (line.maxLines > 0) height = std::min(height, metrics.lineSpacing() * line.maxLines + 2);
  // An empty text still takes the height of one line.
  return std::max(height, metrics.height());
}

// Works from both edges inwards and gives the column what is left. At a width of 400 with a box of
// 44 and no trailing text, left becomes 14 + 44 + 12 = 70 and right 386 - 22 - 12 = 352, so the
// column is 282 wide. The tops stay 0 until the content height is known.
ClientSearchTile::Placed ClientSearchTile::place(int width) const {
  Placed placed;
  int left = kTilePadX;
  int right = width - kTilePadX;
  if (leadingBox_ > 0) {
    placed.leading = QRect(left, 0, leadingBox_, leadingBox_);
    left += leadingBox_ + kTileSpacing;
  }
  placed.chevron = QRect(right - kTileChevron, 0, kTileChevron, kTileChevron);
  right -= kTileChevron + kTileSpacing;
  if (!trailing_.text.isEmpty()) {
    const QFontMetrics metrics(lineFont(trailing_));
    const int trailingWidth = metrics.horizontalAdvance(trailing_.text) + 1;
    placed.trailing = QRect(right - trailingWidth, 0, trailingWidth, metrics.height());
    right -= trailingWidth + kTileSpacing;
  }
  const int column = std::max(1, right - left);
  int columnHeight = 0;
  QList<int> heights;
  for (const Line& line : lines_) {
    heights.append(lineHeight(line, column));
    columnHeight += heights.last();
  }
  // Gaps stand between lines only: three lines have two gaps, 4 px in all.
  columnHeight += kTileLineSpacing * int(std::max<qsizetype>(0, lines_.size() - 1));
  // The tallest part sets the row. Lines of 18, 16 and 16 make a column of 54, so beside a box of
  // 44 the content is 54 and the card 74; the box then starts at 10 + (54 - 44) / 2 = 15.
  const int content = std::max({columnHeight, leadingBox_, placed.trailing.height(), kTileChevron});
  placed.height = content + 2 * kTilePadY;
  // Everything centred on the row, as a row of boxes is.
  auto centre = [&](QRect& box) { box.moveTop(kTilePadY + (content - box.height()) / 2); };
  // An absent leading or trailing box is moved too, which does no harm: it keeps its empty size,
  // and paintRow() tests for that or for the empty text.
  centre(placed.leading);
  centre(placed.trailing);
  centre(placed.chevron);
  int top = kTilePadY + (content - columnHeight) / 2;
  for (int height : heights) {
    placed.lines.append(QRect(left, top, column, height));
    top += height + kTileLineSpacing;
  }
  return placed;
}

QList<PaintedRow::Target> ClientSearchTile::targets() const {
  return {Target{rect(), client_.name, true, {}}};
}

double ClientSearchTile::focusRadius(int) const {
  return 9;
}

int ClientSearchTile::heightForWidth(int width) const {
  return place(width).height;
}

void ClientSearchTile::paintRow(QPainter& painter, const State&) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(0xFFE2E5EA), 1));
  painter.setBrush(Qt::white);
  // Half a pixel in on each side keeps the 1 px outline whole inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  const Placed placed = place(width());
  const qreal ratio = devicePixelRatioF();
  if (!placed.leading.isEmpty()) {
    if (leadingDisc_.isValid()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(leadingDisc_);
      painter.drawEllipse(QRectF(placed.leading));
    }
    // QRect::center() rounds down for even sizes: a 44 box at 14 gives 35, while its middle is 36.
    // The added point makes up for it.
    const QPoint centre = placed.leading.center() + QPoint(1, 1);
    painter.drawPixmap(QRect(centre.x() - leadingSize_ / 2, centre.y() - leadingSize_ / 2,
                             leadingSize_, leadingSize_),
                       KitPainting::tintedIcon(leadingIcon_, leadingSize_, leadingTint_, ratio));
  }
  // place() makes one box per line in the same order, so one index serves both lists.
  for (int i = 0; i < lines_.size() && i < placed.lines.size(); ++i) {
    const Line& line = lines_.at(i);
    painter.save();
    painter.setClipRect(placed.lines.at(i));
    painter.setFont(lineFont(line));
    painter.setPen(line.colour);
    painter.drawText(placed.lines.at(i), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     line.text);
    painter.restore();
  }
  if (!trailing_.text.isEmpty()) {
    painter.setFont(lineFont(trailing_));
    painter.setPen(trailing_.colour);
    painter.drawText(placed.trailing, Qt::AlignLeft | Qt::AlignVCenter, trailing_.text);
  }
  painter.drawPixmap(placed.chevron,
                     KitPainting::tintedIcon(QStringLiteral("chevron_right"), kTileChevron,
                                             kTileChevronColour, ratio));
}

ToolbarAppOptions clientSearchBar(const QString& title, ToolbarDeps toolbar) {
  ToolbarAppOptions bar;
  bar.title = title;
  bar.deps = std::move(toolbar);
  return bar;
}

// Overwrites the retry texts and the end space whatever the caller set, and keeps the rest. The
// search goes before the caller's own widgets, so a list that passes its totals gets the search,
// then the totals, then the rows.
RecordListBodyOptions clientSearchOptions(SearchBox* search, RecordListBodyOptions options) {
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.above.prepend(search);
  options.endSpace = 16;
  return options;
}

QLineEdit* clientSearchField(SearchBox* search) {
  return search->input()->lineEdit();
}

}  // namespace zunaro
