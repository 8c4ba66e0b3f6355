/*
 * Lists delivery prices by neighbourhood as cards drawn entirely in one paint call, and wires each
 * card to the provider that edits, copies and deletes them. A card turns its price record into
 * three strings once, at construction, and works out the chip, menu and text positions from its
 * current width. Card activations become the signals tapped and menuChosen, which the screen
 * translates into provider calls with the row's index. The provider in turn opens the edit form
 * through a callback the screen installs, so it needs no widget of its own.
 */
#include "pages/settings/neighborhood_price_list_screen.h"

#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/neighborhood_price_list_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/form_parts.h"
#include "widgets/settings/neighborhood_price_register_widget.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// Logical pixels. The left part is laid out from the left edge and the menu and chip from the
// right edge, so the text between them takes up every change in width.
constexpr int kNeighborhoodCardHeight = 64;
constexpr int kNeighborhoodLeft = 14;
constexpr int kNeighborhoodIcon = 26;
constexpr int kNeighborhoodGap = 12;
constexpr int kNeighborhoodMenuWidth = 34;
constexpr int kNeighborhoodMenuHeight = 30;
constexpr int kNeighborhoodRight = 8;
const QColor kNeighborhoodDark = QColor::fromRgba(0xFF232323);
const QColor kNeighborhoodBorder(0xE2, 0xE5, 0xEA);

// The tinted icons of the cards, drawn once per name, size, colour and
// screen scale: a page of cards draws the same few pictures.
QPixmap neighborhoodPixmap(const char* name, int size, const QColor& colour, qreal dpr) {
  return KitPainting::tintedIcon(QString::fromLatin1(name), size, colour, dpr);
}

// The card's outlined face, stroked once for the rows' common size: every
// row of a list has the same, and stroking the rounded outline was most of a
// card's painting.
const QPixmap& neighborhoodCardFace(QSize size, qreal dpr) {
  // The pixmap is allocated once and never deleted, so it isn't destroyed during static teardown,
  // after the application object has gone. It holds one face only: a card of another size or
  // screen scale redraws it.
  static auto* face = new QPixmap;
  // The pixmap's size is in device pixels: a 480 by 64 card at scale 1.5 needs 720 by 96.
  if (face->size() != size * dpr || face->devicePixelRatio() != dpr) {
    *face = QPixmap(size * dpr);
    face->setDevicePixelRatio(dpr);
    face->fill(Qt::transparent);
    QPainter painter(face);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kNeighborhoodBorder, 1));
    painter.setBrush(Qt::white);
    // The half pixel inset keeps the whole one pixel outline inside the pixmap; on the bare edge
    // half of the stroke would be cut off.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), 10,
                            10);
  }
  return *face;
}

QFont neighborhoodFont(int size, int weight) {
  static auto* fonts = new QHash<int, QFont>;
  // Size and weight share one integer, unique while weights stay below 1000: size 14 at weight 600
  // gives 14600.
  const int key = size * 1000 + weight;
  auto found = fonts->constFind(key);
  if (found == fonts->constEnd()) found = fonts->insert(key, KitPainting::font(size, weight));
  return *found;
}

}  // namespace

NeighborhoodCardList::NeighborhoodCardList(const NeighborhoodDeliveryPrice& price, QWidget* parent)
    : PaintedRow(kNeighborhoodCardHeight, parent),
      neighborhood_(price.neighborhood),
      place_(price.city + QStringLiteral(" - ") + price.state),
      price_(CurrencyInputMask::formatDouble(price.price)) {
  setObjectName(QStringLiteral("neighborhoodCardList"));
  // The face has rounded corners that leave pixels unpainted, so Qt must not assume the card
  // covers its whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setToolTip(neighborhood_);
  // Measured with the same font paintRow uses for the price; the two must change together, or the
  // chip no longer fits its text.
  priceWidth_ = QFontMetrics(neighborhoodFont(14, 600)).horizontalAdvance(price_);
  connect(this, &PaintedRow::activated, this, &NeighborhoodCardList::onActivated);
  refreshTargets();
}

// The order is a contract: focusRadius and onActivated take index 0 as the card and index 1 as the
// dots.
QList<PaintedRow::Target> NeighborhoodCardList::targets() const {
  const QString options = Translations::tr("abrir_opcoes");
  return {Target{rect(), neighborhood_, true, QString()},
          Target{menuRect(), options, true, QString()}};
}

// The card's 10 matches the corner radius of its painted face.
double NeighborhoodCardList::focusRadius(int target) const {
  return target == 0 ? 10 : 6;
}

void NeighborhoodCardList::onActivated(int target) {
  if (target == 1) {
    kit::popupInside(menu(), mapToGlobal(QPoint(menuRect().left(), menuRect().bottom())), window());
    return;
  }
  Q_EMIT tapped();
}

QSize NeighborhoodCardList::sizeHint() const {
  return {480, kNeighborhoodCardHeight};
}

// Measured from the right edge: a card 480 wide and 64 high puts the menu at x 438 (480 - 8 - 34)
// and y 17.
QRect NeighborhoodCardList::menuRect() const {
  return {width() - kNeighborhoodRight - kNeighborhoodMenuWidth,
          (height() - kNeighborhoodMenuHeight) / 2, kNeighborhoodMenuWidth,
          kNeighborhoodMenuHeight};
}

QRect NeighborhoodCardList::chipRect() const {
  // Left padding, icon, gap, price and right padding. A price 60 wide gives a chip of 106, which
  // starts at x 320 when the menu starts at 438.
  const int chipWidth = 10 + 18 + 6 + priceWidth_ + 12;
  return {menuRect().left() - kNeighborhoodGap - chipWidth, (height() - 26) / 2, chipWidth, 26};
}

// Built on the first call and returned as is afterwards, so texts, colours and icon scale are
// those of that moment. The card is its parent and deletes it.
QMenu* NeighborhoodCardList::menu() {
  if (menu_ != nullptr) return menu_;
  menu_ = new QMenu(this);
  const QColor danger = KitTheme::current().error;
  struct Entry {
    const char* action;
    const char* icon;
    const char* key;
    QColor colour;
  };
  // The action strings must equal those makeCard compares against; an unknown one would do nothing
  // there.
  for (const Entry& entry : {Entry{"update", "edit", "alterar", kNeighborhoodDark},
                             Entry{"copy", "content_copy", "copiar", kNeighborhoodDark},
                             Entry{"delete", "delete", "excluir", danger}}) {
    QAction* action = menu_->addAction(
        QIcon(neighborhoodPixmap(entry.icon, 18, entry.colour, devicePixelRatioF())),
        Translations::tr(entry.key));
    const QString name = QString::fromLatin1(entry.action);
    action->setObjectName(name);
    // The name is captured by value because the entry lives only as long as the loop.
    connect(action, &QAction::triggered, this, [this, name] { Q_EMIT menuChosen(name); });
    if (name == QLatin1String("delete")) kit::markDangerAction(menu_, action);
  }
  return menu_;
}

void NeighborhoodCardList::paintRow(QPainter& painter, const State&) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  const qreal dpr = devicePixelRatioF();
  painter.drawPixmap(0, 0, neighborhoodCardFace(size(), dpr));

  const QColor primary = form::primaryColor();
  painter.drawPixmap(kNeighborhoodLeft, (height() - kNeighborhoodIcon) / 2,
                     neighborhoodPixmap("location", kNeighborhoodIcon, primary, dpr));

  const QRect chip = chipRect();
  const int textLeft = kNeighborhoodLeft + kNeighborhoodIcon + kNeighborhoodGap;
  // With the chip at x 320 the text starts at 52 and gets 256 pixels. On a very narrow card the
  // difference turns negative, hence the floor of zero.
  const int textWidth = std::max(0, chip.left() - kNeighborhoodGap - textLeft);
  painter.setFont(neighborhoodFont(15, 600));
  painter.setPen(kNeighborhoodDark);
  painter.drawText(QRect(textLeft, 10, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(neighborhood_, Qt::ElideRight, textWidth));
  painter.drawPixmap(textLeft, 36, neighborhoodPixmap("map", 16, form::kDarkGrey, dpr));
  painter.setFont(neighborhoodFont(13, 400));
  painter.setPen(form::kDarkGrey);
  // The 22 covers the 16 pixel map icon and a gap of 6.
  const int placeWidth = std::max(0, textWidth - 22);
  painter.drawText(QRect(textLeft + 22, 34, placeWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(place_, Qt::ElideRight, placeWidth));

  // A copy, so the transparency stays out of the primary colour used for the chip's icon and
  // price.
  QColor fill = primary;
  fill.setAlphaF(0.12f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(chip), 12, 12);
  painter.drawPixmap(chip.left() + 10, chip.top() + 4,
                     neighborhoodPixmap("order_delivery", 18, primary, dpr));
  painter.setFont(neighborhoodFont(14, 600));
  // Needed again after the chip's fill switched the pen off; without it the price would not be
  // drawn.
  painter.setPen(primary);
  // The offset of 34 is the chip's padding, icon and gap (10 + 18 + 6), the same figures chipRect
  // adds up.
  painter.drawText(QRect(chip.left() + 34, chip.top(), priceWidth_ + 2, chip.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, price_);

  const QRect dots = menuRect();
  painter.drawPixmap(dots.left() + (dots.width() - 22) / 2, dots.top() + (dots.height() - 22) / 2,
                     neighborhoodPixmap("more_vert", 22, kNeighborhoodDark, dpr));
}

NeighborhoodPriceListScreen::NeighborhoodPriceListScreen(AppScope& scope, QWidget* parent)
    : NeighborhoodPriceListScreen(
          new NeighborhoodPriceListScreenProvider(&scope.get<Api>(), &scope.get<Feedback>()),
          &scope.get<Api>(), &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

NeighborhoodPriceListScreen::NeighborhoodPriceListScreen(
    NeighborhoodPriceListScreenProvider* provider, Api* api, Feedback* feedback,
    ToolbarDeps toolbarDeps, QWidget* parent)
    : RecordListScreen(provider, parent), api_(api), feedback_(feedback) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("precos_por_bairro");
  toolbar.implyLeading = true;
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("neighborhoodPriceListScreen"), toolbar);

  RecordListBodyOptions options;
  options.maxWidth = 1000;
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.emptyMessage = Translations::tr("nenhumResultadoEncontrado");
  options.emptyButton = Translations::tr("adicionar_item");
  options.onAdd = [this] { provider_->addPrice(); };
  options.addTooltip = Translations::tr("adicionar_item");
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeCard(index); };
  addBody(column, std::move(options));

  // The provider keeps the callback, so it holds a guarded pointer: once the screen is gone the
  // call returns without opening a form, and onSaved is not run.
  QPointer<NeighborhoodPriceListScreen> self(this);
  provider_->setOpenForm([self](std::optional<NeighborhoodDeliveryPrice> price,
                                NeighborhoodPriceListScreenProvider::OnSaved onSaved) {
    if (!self) return;
    NeighborhoodPriceRegisterWidget::open(self, self->api_, self->feedback_, std::move(price),
                                          std::move(onSaved));
  });
}

// Null when the index is out of range or the row there is not a neighbourhood card.
NeighborhoodCardList* NeighborhoodPriceListScreen::card(int index) const {
  if (index < 0 || index >= body_->rows().size()) return nullptr;
  return qobject_cast<NeighborhoodCardList*>(body_->rows().at(index));
}

// The handlers use the index handed to them when the signal fires, not the one the card was built
// with, and read the price from the provider at that moment. Editing passes both price and index,
// while copying passes the price alone.
QWidget* NeighborhoodPriceListScreen::makeCard(int index) {
  auto* card = new NeighborhoodCardList(provider_->at(index));
  onRow(card, &NeighborhoodCardList::tapped,
        [this](int at) { provider_->addPrice(provider_->at(at), at); });
  onRow(card, &NeighborhoodCardList::menuChosen, [this](int at, const QString& action) {
    if (action == QLatin1String("update")) {
      provider_->addPrice(provider_->at(at), at);
    } else if (action == QLatin1String("copy")) {
      provider_->copy(provider_->at(at));
    } else if (action == QLatin1String("delete")) {
      // Deleting is asynchronous; the handler starts it and returns without waiting for the
      // outcome.
      fireAndForget(provider_->alertDelete(at));
    }
  });
  return card;
}

}  // namespace zunaro
