/*
 * Lets the user choose a place by moving a map, and hands the confirmed result back to whoever
 * opened the screen. The provider holds the state: camera moves go from the map to it, its move
 * requests go back to the map, and its changes reach the confirm button through refresh(). The
 * button and the card float over the map, so they are placed by hand and not by a layout.
 * Confirming waits for the provider, then either calls the result callback or closes the route
 * with the result.
 */
#include "widgets/map/map_picker_screen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/map_picker_screen_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "service/outside/map_tile_cache.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/named_frame.h"
#include "widgets/map/slippy_map_widget.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

constexpr int kPickerCardMaxWidth = 520;

// Gathers what the provider needs from the scope and returns a new one without a parent; the
// screen that receives it deletes it. The location plugin stays unset when there is no plugin
// directory.
MapPickerScreenProvider* pickerHolderFrom(AppScope& scope, const MapPickerRouteArgs& args) {
  MapPickerScreenProvider::Deps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  if (auto* plugins = scope.find<PluginDirectory>())
    deps.location = plugins->find<LocationPlugin>();
  if (auto* auth = scope.authProvider()) {
    const Company& company = auth->user().company;
    // Both coordinates are needed: half a position sets no company point.
    if (company.latitude && company.longitude) {
      deps.companyPoint = MapPickerScreenProvider::Point{*company.latitude, *company.longitude};
    }
  }
  return new MapPickerScreenProvider(args.latitude, args.longitude, std::move(deps));
}

}  // namespace

MapPickerScreen::MapPickerScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : MapPickerScreen(pickerHolderFrom(scope, RouteGenerator::mapPickerArgs(
                                                  RouteGenerator::argumentsMap(arguments))),
                      &scope.get<MapTileCache>(),
                      RouteGenerator::mapPickerArgs(RouteGenerator::argumentsMap(arguments)).title,
                      toolbarDepsFrom(scope), parent) {}

// Takes over `provider`, which must not be null: it is used right here and released in the
// destructor.
MapPickerScreen::MapPickerScreen(MapPickerScreenProvider* provider, MapTileCache* tiles,
                                 std::optional<QString> title, ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("mapPickerScreen"));
  QVBoxLayout* column = toolbarColumn(
      this, {.title = title.value_or(Translations::tr(QStringLiteral("marcar_local_no_mapa"))),
             .deps = toolbar});
  toolbar_ = toolbarIn(column);

  body_ = new QWidget(this);
  column->addWidget(body_, 1);
  map_ = new SlippyMapWidget(tiles, body_);
  // Done before the connections below, so a camera signal from this first placement would not
  // count as a move by the user.
  map_->moveTo(provider_->center().latitude, provider_->center().longitude,
               MapPickerScreenProvider::kZoom);
  connect(map_, &SlippyMapWidget::cameraChanged, provider_,
          [this](double latitude, double longitude, int) {
            provider_->cameraMoved(latitude, longitude);
          });
  // The way back: the provider moves the map without knowing it.
  connect(provider_, &MapPickerScreenProvider::moveRequested, map_, &SlippyMapWidget::moveTo);

  myLocation_ = new QPushButton(body_);
  myLocation_->setObjectName(QStringLiteral("mapMyLocation"));
  myLocation_->setFixedSize(48, 48);
  myLocation_->setCursor(Qt::PointingHandCursor);
  myLocation_->setIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("navigation")), 24,
                                           QColor::fromRgba(0xFF333333), devicePixelRatioF()));
  myLocation_->setIconSize(QSize(24, 24));
  myLocation_->setStyleSheet(
      QStringLiteral("QPushButton{background:white;border:1px solid #D0D0D0;border-radius:24px;}"
                     "QPushButton:hover{background:#F4F4F4;}"));
  // The button just asks; the provider decides where to go, and any move comes back through
  // moveRequested.
  connect(myLocation_, &QPushButton::clicked, this, [this] { provider_->centerOnMyLocation(); });

  QFrame* card = kit::namedFrame(
      QStringLiteral("mapPickerCard"),
      QStringLiteral("background:white;border:1px solid #E0E0E0;border-radius:14px;"), body_);
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(16, 14, 16, 14);
  cardColumn->setSpacing(10);
  auto* hint = new QHBoxLayout;
  hint->setSpacing(8);
  hint->addWidget(kitIconLabel(QStringLiteral("place"), 22, SlippyMapWidget::kPinColor, card));
  auto* hintText = form::text(Translations::tr(QStringLiteral("arraste_o_mapa_para_marcar_local")),
                              14, 500, QColor::fromRgba(0xFF333333), card);
  hintText->setWordWrap(true);
  hint->addWidget(hintText, 1);
  cardColumn->addLayout(hint);
  ButtonApp::Options confirmOptions;
  confirmOptions.text = Translations::tr(QStringLiteral("confirmar_localizacao"));
  // The button's callback cannot wait for a coroutine, so the task is started and left to run by
  // itself.
  confirmOptions.onPressed = [this] { fireAndForget(confirm()); };
  confirm_ = new ButtonApp(confirmOptions, card);
  confirm_->setObjectName(QStringLiteral("mapConfirm"));
  cardColumn->addWidget(confirm_);
  card_ = card;

  // Back in the foreground, the map may follow the device again.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            // The application object outlives the screen; with `this` as the context the
            // connection ends when the screen goes.
            if (state == Qt::ApplicationActive) provider_->applicationResumed();
          });
  holderLink_.follow(this, provider_, &MapPickerScreen::refresh);
  // Comes last because it touches the map, the button and the card, which must exist by now.
  place();
}

MapPickerScreen::~MapPickerScreen() {
  // Deferred to the event loop, so a provider call still on the stack can return before the object
  // goes.
  provider_->deleteLater();
}

void MapPickerScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void MapPickerScreen::place() {
  const QRect area = body_->rect();
  map_->setGeometry(area);
  // QRect::right() is the last column inside, which the + 1 makes up for. In an area 400 wide, x
  // is 399 - 10 - 48 + 1 = 342, so the button ends at 390 with 10 free.
  myLocation_->move(area.right() - 10 - myLocation_->width() + 1, area.top() + 10);
  // An area of 600 gives the full 520, one of 400 gives 368 with 16 free on each side. Below 32
  // the width stays at 0 instead of turning negative.
  const int cardWidth = std::min(kPickerCardMaxWidth, std::max(0, area.width() - 32));
  const int cardHeight = card_->sizeHint().height();
  // Centred across; the offsets of 16 and 24 add up, so the card ends 40 above the bottom of the
  // area.
  card_->setGeometry((area.width() - cardWidth) / 2, area.bottom() - 16 - cardHeight + 1 - 24,
                     cardWidth, cardHeight);
  // Both are siblings of the map and have to lie above it to be seen and clicked.
  myLocation_->raise();
  card_->raise();
}

void MapPickerScreen::refresh() {
  ButtonApp::Options options = confirm_->options();
  // The provider may report changes that do not concern the button; its options are set again just
  // when the loading state differs.
  if (options.isLoading != provider_->isConfirming()) {
    options.isLoading = provider_->isConfirming();
    confirm_->setOptions(options);
  }
}

QCoro::Task<void> MapPickerScreen::confirm() {
  if (closing_) co_return;
  QPointer<MapPickerScreen> self(this);
  // Set before the first wait, so a second tap during it returns at once. It is not cleared
  // afterwards: one screen confirms once.
  closing_ = true;
  QCoro::Task<QVariantMap> asked = provider_->confirmLocation();
  const QVariantMap result = co_await std::move(asked);
  // The screen can be destroyed during the wait, so no member may be touched before this check.
  if (!self) co_return;
  // With a callback set, the screen leaves closing to it and just delivers the result.
  if (onResult_) {
    onResult_(result);
  } else {
    kit::closeRoute(this, QVariant(result));
  }
}

}  // namespace zunaro
