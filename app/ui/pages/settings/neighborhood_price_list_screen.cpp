#include "pages/settings/neighborhood_price_list_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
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
#include "widgets/kit/record_list_body.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/settings/neighborhood_price_register_widget.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString neighborhoodListTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QLabel* neighborhoodIcon(const char* name, int size, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(name)), size, colour,
                                       parent->devicePixelRatioF()));
  label->setFixedSize(size, size);
  return label;
}

}  // namespace

NeighborhoodCardList::NeighborhoodCardList(const NeighborhoodDeliveryPrice& price, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("neighborhoodCardList"));
  setStyleSheet(QStringLiteral(
      "#neighborhoodCardList{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  setCursor(Qt::PointingHandCursor);
  const QColor dark = QColor::fromRgba(0xFF232323);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 8, 10);
  row->setSpacing(12);
  row->addWidget(neighborhoodIcon("location", 26, form::primaryColor(), this));

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  neighborhood_ = form::text(QString(), 15, 600, dark, this);
  neighborhood_->setObjectName(QStringLiteral("neighborhood"));
  neighborhood_->setWordWrap(false);
  neighborhood_->setText(
      neighborhood_->fontMetrics().elidedText(price.neighborhood, Qt::ElideRight, 520));
  neighborhood_->setToolTip(price.neighborhood);
  column->addWidget(neighborhood_);
  auto* placeRow = new QHBoxLayout;
  placeRow->setSpacing(6);
  placeRow->addWidget(neighborhoodIcon("map", 16, form::kDarkGrey, this));
  const QString place = price.city + QStringLiteral(" - ") + price.state;
  place_ = form::text(QString(), 13, 400, form::kDarkGrey, this);
  place_->setObjectName(QStringLiteral("place"));
  place_->setWordWrap(false);
  place_->setText(place_->fontMetrics().elidedText(place, Qt::ElideRight, 480));
  place_->setToolTip(place);
  placeRow->addWidget(place_, 1);
  column->addLayout(placeRow);
  row->addLayout(column, 1);

  auto* chip = new QFrame(this);
  chip->setObjectName(QStringLiteral("priceChipFrame"));
  QColor fill = form::primaryColor();
  fill.setAlphaF(0.12f);
  chip->setStyleSheet(QStringLiteral("#priceChipFrame{background:%1;border-radius:12px;}")
                          .arg(fill.name(QColor::HexArgb)));
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 4, 12, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(neighborhoodIcon("order_delivery", 18, form::primaryColor(), chip));
  price_ =
      form::text(CurrencyInputMask::formatDouble(price.price), 14, 600, form::primaryColor(), chip);
  price_->setObjectName(QStringLiteral("priceChip"));
  price_->setWordWrap(false);
  chipRow->addWidget(price_);
  row->addWidget(chip);

  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("rowMenu"));
  menuButton_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 22,
                                                 dark, devicePixelRatioF())));
  menuButton_->setIconSize(QSize(22, 22));
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setStyleSheet(QStringLiteral(
      "QToolButton{border:none;padding:2px 6px;}QToolButton::menu-indicator{image:none;}"));
  menu_ = new QMenu(menuButton_);
  menu_->setStyleSheet(QStringLiteral("QMenu::item{padding:6px 18px;}"));
  struct Entry {
    const char* action;
    const char* icon;
    const char* key;
    QColor colour;
  };
  for (const Entry& entry :
       {Entry{"update", "edit", "alterar", dark}, Entry{"copy", "content_copy", "copiar", dark},
        Entry{"delete", "delete", "excluir", form::kRed}}) {
    QAction* action = menu_->addAction(
        QIcon(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(entry.icon)), 18,
                                  entry.colour, devicePixelRatioF())),
        neighborhoodListTr(entry.key));
    const QString name = QString::fromLatin1(entry.action);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, name] { Q_EMIT menuChosen(name); });
  }
  menuButton_->setMenu(menu_);
  row->addWidget(menuButton_);
}

void NeighborhoodCardList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  Q_EMIT tapped();
}

NeighborhoodPriceListScreen::NeighborhoodPriceListScreen(AppScope& scope, QWidget* parent)
    : NeighborhoodPriceListScreen(
          new NeighborhoodPriceListScreenProvider(&scope.get<Api>(), &scope.get<Feedback>()),
          &scope.get<Api>(), &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

NeighborhoodPriceListScreen::NeighborhoodPriceListScreen(
    NeighborhoodPriceListScreenProvider* provider, Api* api, Feedback* feedback,
    ToolbarDeps toolbarDeps, QWidget* parent)
    : QWidget(parent), provider_(provider), api_(api), feedback_(feedback) {
  setObjectName(QStringLiteral("neighborhoodPriceListScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = neighborhoodListTr("precos_por_bairro");
  toolbar.implyLeading = true;
  toolbar.deps = std::move(toolbarDeps);
  column->addWidget(new ToolbarApp(toolbar, this));

  RecordListBodyOptions options;
  options.maxWidth = 1000;
  options.errorMessage = neighborhoodListTr("erro_carregar_dados_tentar_novamente");
  options.errorButton = neighborhoodListTr("tentar_novamente");
  options.emptyMessage = neighborhoodListTr("nenhumResultadoEncontrado");
  options.emptyButton = neighborhoodListTr("adicionar_item");
  options.onAdd = [this] { provider_->addPrice(); };
  options.addTooltip = neighborhoodListTr("adicionar_item");
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeCard(index); };
  body_ = new RecordListBody(*provider_, std::move(options), this);
  column->addWidget(body_, 1);

  QPointer<NeighborhoodPriceListScreen> self(this);
  provider_->setOpenForm([self](std::optional<NeighborhoodDeliveryPrice> price,
                                NeighborhoodPriceListScreenProvider::OnSaved onSaved) {
    if (!self) return;
    NeighborhoodPriceRegisterWidget::open(self, self->api_, self->feedback_, std::move(price),
                                          std::move(onSaved));
  });
}

NeighborhoodCardList* NeighborhoodPriceListScreen::card(int index) const {
  if (index < 0 || index >= body_->rows().size()) return nullptr;
  return qobject_cast<NeighborhoodCardList*>(body_->rows().at(index));
}

QWidget* NeighborhoodPriceListScreen::makeCard(int index) {
  auto* card = new NeighborhoodCardList(provider_->at(index));
  // The row's place is read when it is used: rows above it may have gone.
  connect(card, &NeighborhoodCardList::tapped, this, [this, card] {
    const int at = body_->indexOf(card);
    if (at >= 0) provider_->addPrice(provider_->at(at), at);
  });
  connect(card, &NeighborhoodCardList::menuChosen, this, [this, card](const QString& action) {
    const int at = body_->indexOf(card);
    if (at < 0) return;
    if (action == QLatin1String("update")) {
      provider_->addPrice(provider_->at(at), at);
    } else if (action == QLatin1String("copy")) {
      provider_->copy(provider_->at(at));
    } else if (action == QLatin1String("delete")) {
      fireAndForget(provider_->alertDelete(at));
    }
  });
  return card;
}

}  // namespace zunaro
