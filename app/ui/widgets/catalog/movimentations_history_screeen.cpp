/*
 * Shows the history of stock movements as a list of cards, each painted by hand from one record
 * instead of being built from child widgets. The screen sets up the toolbar, the filter button and
 * the list body, and reads its records from the provider. The provider knows nothing of sheets:
 * the constructor hands it two callbacks, one that opens the sheet for a new movement and one that
 * opens the filter sheet. Both hold the screen weakly, as they may be called when it is gone.
 */
#include "widgets/catalog/movimentations_history_screeen.h"

#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/movimentations_history_screeen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

namespace {

namespace form = form_parts;

// paintCard lays its parts out at fixed offsets that add up to this height. In a rect 170 high the
// card runs from 0.5 to 165.5, the divider is at 72.5, the information line starts at 80.5 and the
// stock boxes at 104.5, which leaves them 51 high. A change here goes to the stock boxes.
constexpr int kCardHeight = 170;

// The card's icons, tinted once per colour and scale: 45 cards would render
// their SVGs 135 times otherwise.
const QPixmap& cardIcon(const char* name, int size, const QColor& tint, qreal ratio) {
  static QHash<QString, QPixmap> cache;
  // Everything that alters the picture belongs in the key. The grey forward arrow at scale 2 gives
  // "arrow_forward/18/4285164138/2"; a new theme colour or screen scale simply adds an entry.
  const QString key =
      QStringLiteral("%1/%2/%3/%4").arg(QLatin1String(name)).arg(size).arg(tint.rgba()).arg(ratio);
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    found = cache.insert(
        key, KitPainting::tinted(KitPainting::icon(QLatin1String(name)), size, tint, ratio));
  }
  // The reference points into the hash, and a later insert may move its entries. Draw the icon
  // before asking for the next one, as paintCard does.
  return *found;
}

// A rounded box with a border, drawn as two fills: an antialiased stroke of
// a rounded rectangle costs many times a fill on the raster engine.
void framedBox(QPainter& p, const QRectF& box, qreal radius, const QColor& border,
               const QColor& fill, qreal width = 1) {
  p.setPen(Qt::NoPen);
  p.setBrush(border);
  p.drawRoundedRect(box, radius, radius);
  p.setBrush(fill);
  // The inner radius shrinks by the border's width so that the border stays even around the
  // corners: radius 8 and width 1.2 give 6.8 inside.
  p.drawRoundedRect(box.adjusted(width, width, -width, -width), radius - width, radius - width);
}

// Sized in pixels, not points, because the card's offsets are fixed pixels too.
QFont cardFont(int pixelSize, int weight) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace

StockMovimentationCardList::StockMovimentationCardList(const StockMovimentation& movement,
                                                       QWidget* parent)
    : PaintedRow(kCardHeight, parent), movement_(movement) {
  setObjectName(QStringLiteral("stockMovimentationCard"));
  refreshTargets();
}

// The plus is added for entries alone; other types show the number just as stockNumberText formats
// it.
QString StockMovimentationCardList::quantityText() const {
  const QString number = stockNumberText(movement_.quantity);
  return movement_.type == StockMovimentationType::entry ? u'+' + number : number;
}

QString StockMovimentationCardList::previousStockText() const {
  return stockNumberText(movement_.previousStock);
}

QString StockMovimentationCardList::newStockText() const {
  return stockNumberText(movement_.newStock);
}

// Empty for a movement without a user; paintCard then leaves out the whole user part, icon and
// label included.
QString StockMovimentationCardList::userText() const {
  return movement_.user ? movement_.user->name : QString();
}

QString StockMovimentationCardList::typeText() const {
  return Translations::tr(labelKey(movement_.type));
}

QString StockMovimentationCardList::dateText() const {
  return DateUtilsApp::parseDateTime(movement_.createdAt, QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Draws from top to bottom, with most positions derived from earlier ones: the quantity box is
// measured first, the texts get the width left beside it, and the stock boxes fill what remains
// below the information line.
void StockMovimentationCardList::paintCard(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  const bool entry = movement_.type == StockMovimentationType::entry;
  const QColor colour = entry ? kStockEntryColor : stockExitColor();
  const QColor dark = QColor::fromRgba(0xFF232323);
  const QColor grey = QColor::fromRgba(0xFF6A6A6A);
  // The half pixels keep the edges inside the widget, and the extra 4 at the bottom leave a gap
  // before the next card.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -4.5);
  framedBox(p, card, 10, QColor::fromRgba(0xFFE2E5EA), Qt::white);
  const qreal left = card.left() + 14;
  const qreal right = card.right() - 14;

  // Badge with the direction arrow.
  QColor soft = colour;
  // The badge is filled with the direction's colour at 14 percent opacity, so it follows entry and
  // exit without colours of its own.
  soft.setAlphaF(0.14f);
  const QRectF badge(left, card.top() + 12, 36, 36);
  p.setPen(Qt::NoPen);
  p.setBrush(soft);
  p.drawRoundedRect(badge, 8, 8);
  const QPixmap& arrow =
      cardIcon(entry ? "arrow_down" : "arrow_up", 20, colour, devicePixelRatioF());
  // The arrow is 20 wide, so going back 10 from the centre on both axes centres it. The size given
  // to cardIcon and this offset change together.
  p.drawPixmap(QPointF(badge.center().x() - 10, badge.center().y() - 10), arrow);

  // Quantity badge at the right.
  const QFont quantityFont = cardFont(15, 700);
  const QString quantity = quantityText();
  // The 22 gives 11 pixels of padding on each side: a text 40 wide gets a box of 62, which grows
  // leftwards from the right margin.
  const qreal quantityWidth = QFontMetricsF(quantityFont).horizontalAdvance(quantity) + 22;
  const QRectF quantityBox(right - quantityWidth, card.top() + 14, quantityWidth, 30);
  framedBox(p, quantityBox, 8, colour, Qt::white, 1.2);
  p.setFont(quantityFont);
  p.setPen(colour);
  p.drawText(quantityBox, Qt::AlignCenter, quantity);

  // Product and reason.
  const qreal textLeft = badge.right() + 12;
  // What is left between badge and quantity. In a widget 400 wide with a quantity box of 62, the
  // box starts at 323.5 and the text at 62.5, so 249 remain after the gap of 12.
  const qreal textWidth = quantityBox.left() - 12 - textLeft;
  const QFont nameFont = cardFont(15, 700);
  p.setFont(nameFont);
  p.setPen(dark);
  p.drawText(QRectF(textLeft, card.top() + 10, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(nameFont).elidedText(movement_.productName, Qt::ElideRight, textWidth));
  const QFont reasonFont = cardFont(13, 400);
  p.setFont(reasonFont);
  p.setPen(grey);
  QString reason = movement_.reason;
  const QFontMetricsF reasonMetrics(reasonFont);
  // The reason may wrap onto two lines, so it is cut at twice the width, less 20 for the space
  // lost where a word wraps. A width of 249 allows 478 before the ellipsis.
  if (reasonMetrics.horizontalAdvance(reason) > textWidth * 2 - 20) {
    reason = reasonMetrics.elidedText(reason, Qt::ElideRight, textWidth * 2 - 20);
  }
  p.drawText(QRectF(textLeft, card.top() + 32, textWidth, 36),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, reason);

  // Divider and the information line.
  const qreal dividerY = card.top() + 72;
  p.fillRect(QRectF(left, dividerY, right - left, 1), QColor::fromRgba(0xFFE9ECEF));
  const QFont infoFont = cardFont(12, 400);
  const QFont infoBold = cardFont(12, 600);
  // x moves along the line as each piece is measured and drawn, so the font used for measuring has
  // to be the one the piece was drawn with.
  qreal x = left;
  const qreal infoY = dividerY + 8;
  p.setPen(Qt::NoPen);
  paintKitIcon(p, KitIcon::Clock, QRectF(x, infoY, 16, 16), grey);
  x += 20;
  p.setFont(infoBold);
  p.setPen(grey);
  const QString type = typeText() + QStringLiteral(": ");
  // Drawing at a point places the text's baseline there, not its top; the 12 brings it level with
  // the 16 pixel icons.
  p.drawText(QPointF(x, infoY + 12), type);
  x += QFontMetricsF(infoBold).horizontalAdvance(type);
  p.setFont(infoFont);
  p.setPen(dark);
  const QString date = dateText();
  p.drawText(QPointF(x, infoY + 12), date);
  x += QFontMetricsF(infoFont).horizontalAdvance(date) + 18;
  // The user's name comes last and is cut to the width left up to the right margin, as names have
  // no fixed length.
  if (movement_.user) {
    paintKitIcon(p, KitIcon::Person, QRectF(x, infoY, 16, 16), grey);
    x += 20;
    p.setFont(infoBold);
    p.setPen(grey);
    const QString label = Translations::tr("usuario") + QStringLiteral(": ");
    p.drawText(QPointF(x, infoY + 12), label);
    x += QFontMetricsF(infoBold).horizontalAdvance(label);
    p.setFont(infoFont);
    p.setPen(dark);
    p.drawText(QPointF(x, infoY + 12),
               QFontMetricsF(infoFont).elidedText(userText(), Qt::ElideRight, right - x));
  }

  // The stock before and after.
  const qreal boxesY = infoY + 24;
  const qreal arrowWidth = 30;
  // The two boxes share what the arrow leaves: with 371 between the margins, each is (371 - 30) /
  // 2 = 170.5 wide.
  const qreal boxWidth = (right - left - arrowWidth) / 2;
  const QRectF before(left, boxesY, boxWidth, card.bottom() - 10 - boxesY);
  const QRectF after(right - boxWidth, boxesY, boxWidth, before.height());
  const QColor primary = form::primaryColor();
  framedBox(p, before, 8, QColor::fromRgba(0xFFE2E5EA), QColor::fromRgba(0xFFF7F8FA));
  // The highlight is opaque, so the border does not show through it.
  framedBox(p, after, 8, primary, QColor::fromRgba(0xFFEEF1F6), 1.2);
  const QString stockWord = Translations::tr("estoque");
  // Both boxes go through one loop, so they differ just in place, label, value and label colour.
  const struct {
    QRectF box;
    QString label;
    QString value;
    QColor tint;
  } boxes[] = {
      {before, stockWord + u' ' + Translations::tr("anterior").toLower(), previousStockText(),
       grey},
      {after, stockWord + u' ' + Translations::tr("novo").toLower(), newStockText(), primary}};
  for (const auto& box : boxes) {
    p.setFont(infoFont);
    p.setPen(box.tint);
    // The label sits 4 below the box's top and the value 4 above its bottom, so they move apart if
    // the card grows.
    p.drawText(box.box.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, box.label);
    p.setFont(cardFont(16, 700));
    p.setPen(dark);
    p.drawText(box.box.adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom, box.value);
  }
  const QPixmap& forward = cardIcon("arrow_forward", 18, grey, devicePixelRatioF());
  // Centres the 18 pixel arrow in the gap of 30, with 6 free on each side.
  p.drawPixmap(QPointF(before.right() + (arrowWidth - 18) / 2, before.center().y() - 9), forward);
}

// Builds the provider from the app's services and passes the scope on, which makes the other
// constructor connect the sheets.
MovimentationsHistoryScreeen::MovimentationsHistoryScreeen(AppScope& scope, QWidget* parent)
    : MovimentationsHistoryScreeen(
          new MovimentationsHistoryScreeenProvider(&scope.get<Api>(), &scope.get<Feedback>()),
          &scope, toolbarDepsFrom(scope), parent) {}

// `scope` may be null: the list and toolbar are then built as usual, but the provider gets no
// callbacks from here for opening the sheets.
MovimentationsHistoryScreeen::MovimentationsHistoryScreeen(
    MovimentationsHistoryScreeenProvider* provider, AppScope* scope, ToolbarDeps toolbarDeps,
    QWidget* parent)
    : RecordListScreen(provider, parent), scope_(scope) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("historico_de_movimentacoes");
  toolbar.deps = toolbarDeps;
  KitIconButton::Options filterOptions;
  filterOptions.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("filter")), 24,
                                                 QColor::fromRgba(0xFF232323), 2.0));
  filterOptions.tooltip = Translations::tr("filtros");
  filterOptions.onPressed = [this] { provider_->openFilterBottomSheet(); };
  filter_ = new KitIconButton(filterOptions);
  filter_->setObjectName(QStringLiteral("openFilter"));
  toolbar.actions = {filter_};
  QVBoxLayout* column = startColumn(QStringLiteral("movimentationsHistoryScreeen"), toolbar);

  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.errorMessage = Translations::tr("erro_acao_tente_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.emptyMessage = Translations::tr("nenhumRegistroEncontradoAdicionarNovo");
  options.emptyButton = Translations::tr("adicionar_item");
  options.onAdd = [this] { provider_->newMovimentation(); };
  options.rowSpacing = 6;
  options.endSpace = 80;
  // The index is resolved when the row is built, so the card shows the record the provider holds
  // at that place at that moment.
  options.makeRow = [this](int index) {
    return new StockMovimentationCardList(provider_->at(index));
  };
  addBody(column, std::move(options));
  // The pages and the add button belong to the body, so these lines have to follow addBody.
  body_->errorPage()->setMaximumWidth(500);
  body_->emptyPage()->setMaximumWidth(500);
  body_->addButton()->setObjectName(QStringLiteral("addMovement"));
  // The filter action carries a dot while the list is filtered.
  const auto markFilter = [this] { filter_->setMarked(!provider_->filter().toMap().empty()); };
  connect(provider_, &NotifierDefault::changed, this, markFilter);
  // The signal covers later changes; this call sets the dot for the filter the provider starts
  // with.
  markFilter();

  if (scope_ != nullptr) {
    AppScope* scopePtr = scope_;
    // The callbacks are kept by the provider and may run after the screen is destroyed, hence the
    // weak pointer. The scope is held as a plain pointer and has to outlive them.
    QPointer<QWidget> context(this);
    provider_->setAddStock(
        [scopePtr, context](StockMovementSaved saved, std::function<void()> unknown) {
          if (!context) return;
          // The callback below needs the sheet, which exists once addStock has returned. Both
          // therefore share this holder, filled by the assignment; the QPointer in it turns null
          // when the sheet is deleted.
          auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
          *sheet = StockMovimentationsUtils::addStock(
              *scopePtr, context,
              [sheet, saved](const std::optional<StockMovimentation>& movement) {
                // The provider's callback gets the result first, then the sheet closes, if it is
                // still there.
                if (saved) saved(movement);
                if (*sheet) (*sheet)->close();
              },
              std::nullopt, std::move(unknown));
        });
    provider_->setOpenFilter([scopePtr, context](
                                 const StockMovimentationFilter& filter,
                                 std::function<void(StockMovimentationFilter)> apply) {
      if (!context) return;
      // The holder starts from the current filter and carries `apply`, the way by which the edited
      // filter gets back to the provider.
      auto* holder = new StockMovimentationFilterWidgetProvider(filter, std::move(apply),
                                                                scopePtr->find<Feedback>());
      auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
      // The product picker opens on top of the filter sheet, so it needs the sheet as its parent
      // and does nothing once that is gone.
      holder->setPickProduct([scopePtr, sheet](std::function<void(const Product&)> onPick) {
        if (!*sheet) return;
        pickStockProduct(*scopePtr, *sheet, [onPick](const Product& product) {
          if (onPick) onPick(product);
          return false;  // the picker stays open until its "cancelar"
        });
      });
      // `sheet` is still empty at this point; the close callback reads it when called, after the
      // assignment below has filled it.
      auto* content = new StockMovimentationFilterWidget(holder, [sheet] {
        if (*sheet) (*sheet)->close();
      });
      BottomSheetOptions options;
      options.iconName = QStringLiteral("filter");
      *sheet =
          DynamicBottomSheet::bottomSheet(content, context, Translations::tr("filtros"), options);
      if (*sheet) (*sheet)->setObjectName(QStringLiteral("stockFilterSheet"));
    });
  }
}

}  // namespace zunaro
