// The map picker: the tile maths, tiles fetched from the stand-in with the
// application's User-Agent and no session, bodies that are no tile, the
// location plug-in's answers (never a blocking dialog), the starting point
// for odd arguments, reverse geocoding that fails, and the picture over
// stand-in tiles (the pin's tip at the centre, the attribution drawn).
#include <gtest/gtest.h>

#include <QImage>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

#include "client_fixture.h"
#include "provider/map_picker_screen_provider.h"
#include "routes/routes_generator.h"
#include "service/outside/map_tile_cache.h"
#include "service/outside/outside_settings.h"
#include "standin_addresses.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "utils/map/web_mercator.h"
#include "widgets/kit/button_app.h"
#include "widgets/map/map_picker_screen.h"
#include "widgets/map/slippy_map_widget.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::LocationPermission;
using zunaro::LocationPlugin;
using zunaro::MapPickerScreen;
using zunaro::MapPickerScreenProvider;
using zunaro::MapTileCache;
using zunaro::MapTileKey;
using zunaro::WebMercator;

// Degrees to tiles and back; the expected values come from the textbook
// form x = (lon + 180) / 360 · 2^z, y = (1 − ln(tan φ + sec φ) / π) / 2 · 2^z
// worked out apart from the code.
TEST(WebMercatorTest, DegreesAndTiles) {
  struct Case {
    const char* name;
    double latitude;
    double longitude;
    int zoom;
    double x;
    double y;
  } cases[] = {
      {"origin at zoom 3", 0, 0, 3, 4.0, 4.0},
      {"south-west of the origin at zoom 3", -45, -90, 3, 2.0, 5.1222},
      {"São Paulo at zoom 17", -23.55052, -46.633308, 17, 48557.3307, 74362.6510},
      {"São Paulo at zoom 19", -23.55052, -46.633308, 19, 194229.3228, 297450.6040},
      {"north edge clamped at zoom 3", 89.9, 10, 3, 4.2222, 0.0},
      {"south edge clamped at zoom 3", -89.9, 10, 3, 4.2222, 8.0},
      {"longitude 190 wraps to -170", 0, 190, 3, 0.2222, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPointF tile = WebMercator::toTile(c.latitude, c.longitude, c.zoom);
    EXPECT_NEAR(tile.x(), c.x, 0.01);
    EXPECT_NEAR(tile.y(), c.y, 0.01);
    if (std::abs(c.latitude) < 80 && std::abs(c.longitude) <= 180) {
      const QPointF back = WebMercator::toLatLon(tile.x(), tile.y(), c.zoom);
      EXPECT_NEAR(back.x(), c.latitude, 1e-9);
      EXPECT_NEAR(back.y(), c.longitude, 1e-9);
    }
  }
  struct ZoomCase {
    int asked;
    int kept;
  } zooms[] = {{2, 3}, {3, 3}, {17, 17}, {19, 19}, {20, 19}, {-4, 3}};
  for (const ZoomCase& z : zooms) EXPECT_EQ(WebMercator::clampZoom(z.asked), z.kept) << z.asked;
  EXPECT_EQ(WebMercator::wrapTileX(-1, 3), 7);
  EXPECT_EQ(WebMercator::wrapTileX(8, 3), 0);
  EXPECT_FALSE(WebMercator::validTileY(8, 3));
  EXPECT_FALSE(WebMercator::validLatitude(std::nan("")));
  EXPECT_FALSE(WebMercator::validLongitude(181));
}

// A location service as the test wants it; it answers on the next turn of
// the event loop, as the real one does.
class FakeLocation : public LocationPlugin {
 public:
  bool enabled{true};
  LocationPermission permission{LocationPermission::granted};
  LocationPermission afterRequest{LocationPermission::granted};
  std::optional<Position> position{Position{-22.9068, -43.1729}};
  bool settingsOpen{false};
  int requests{0};
  int fixes{0};

  bool serviceEnabled() override { return enabled; }
  LocationPermission checkPermission() override { return permission; }
  void requestPermission(std::function<void(LocationPermission)> answer) override {
    ++requests;
    permission = afterRequest;
    QTimer::singleShot(0, [answer, now = permission] { answer(now); });
  }
  void currentPosition(PositionAnswer answer) override {
    ++fixes;
    QTimer::singleShot(0, [answer, at = position] { answer(at, at ? QString() : "sem sinal"); });
  }
  bool openAppSettings() override { return settingsOpen; }
};

class MapTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    env.set("ZUNARO_MAP_TILE_URL", (server.origin() + "/tiles/{z}/{x}/{y}.png").toUtf8());
  }
  standin::StandinAddresses& addresses() { return *server.findChild<standin::StandinAddresses*>(); }
  QList<standin::StandinRequest> tileRequests() const {
    QList<standin::StandinRequest> out;
    for (const standin::StandinRequest& request : server.requests()) {
      if (request.fullPath.startsWith(QStringLiteral("/tiles/"))) out.append(request);
    }
    return out;
  }
  std::unique_ptr<MapPickerScreenProvider> holder(
      std::optional<double> latitude, std::optional<double> longitude,
      std::optional<MapPickerScreenProvider::Point> company = std::nullopt) {
    MapPickerScreenProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.location = &location;
    deps.companyPoint = company;
    return std::make_unique<MapPickerScreenProvider>(latitude, longitude, deps);
  }

  FakeLocation location;
};

// Tiles come from the configured address with the application's
// User-Agent and without the session's headers.
TEST_F(MapTest, TilesCarryTheUserAgentAndNoSession) {
  MapTileCache tiles;
  const MapTileKey key{17, 48557, 74362};
  tiles.request(key);
  ASSERT_TRUE(waitUntil([&] { return tiles.state(key) == MapTileCache::State::ready; }));
  EXPECT_EQ(tiles.tile(key).size(), QSize(256, 256));
  ASSERT_EQ(tileRequests().size(), 1);
  const standin::StandinRequest request = tileRequests().first();
  EXPECT_EQ(request.fullPath, QStringLiteral("/tiles/17/48557/74362.png"));
  EXPECT_EQ(request.header("User-Agent"), zunaro::OutsideSettings::userAgent());
  EXPECT_TRUE(request.header("User-Agent").startsWith("ZunaroPedidos/"));
  for (const char* header : {"Authorization", "x-company-id", "x-auth-id", "app-origin"}) {
    EXPECT_FALSE(request.hasHeader(header)) << header;
  }
  // Asked again: served from memory.
  tiles.request(key);
  QTest::qWait(20);
  EXPECT_EQ(tileRequests().size(), 1);
}

// Bodies that are no tile: a grey tile, and no second request.
TEST_F(MapTest, BrokenTilesFailOnceWithoutRetries) {
  struct Case {
    const char* name;
    standin::StandinAddresses::TileBody body;
    bool error;
  } cases[] = {
      {"not a PNG", standin::StandinAddresses::TileBody::notPng, false},
      {"over the cap", standin::StandinAddresses::TileBody::oversized, false},
      {"a 503", standin::StandinAddresses::TileBody::png, true},
  };
  int z = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    addresses().setTileBody(c.body);
    if (c.error) {
      server.setFault(QStringLiteral("/tiles/{z}/{x}/{file}"),
                      standin::StandinFault::error(503, QJsonObject{{"message", "busy"}}));
    }
    MapTileCache tiles;
    const MapTileKey key{z++, 3, 4};
    tiles.request(key);
    ASSERT_TRUE(waitUntil([&] { return tiles.state(key) == MapTileCache::State::failed; }));
    EXPECT_TRUE(tiles.tile(key).isNull());
    for (int i = 0; i < 5; ++i) tiles.request(key);
    QTest::qWait(30);
    EXPECT_EQ(tileRequests().size(), 1);
    server.clearFaults();
  }
}

// A tile is read as every reply of the client is: Qt holds at most 1 MiB
// of it unread however fast the tile server sends, and one past its cap
// (announced or chunked) or cut short is no tile. A tile shown before stays.
TEST_F(MapTest, ATileOverItsCapOrCutShortIsNoTile) {
  MapTileCache tiles;
  const MapTileKey shown{9, 1, 1};
  tiles.request(shown);
  ASSERT_TRUE(waitUntil([&] { return tiles.state(shown) == MapTileCache::State::ready; }));
  const qint64 over = tiles.options().maxTileBytes + 1;
  const QByteArray png("\x89PNG\r\n\x1a\n", 8);
  const struct {
    const char* name;
    standin::StandinFault reply;
  } cases[] = {
      {"announced, one byte over", standin::StandinFault::stream(over, false, png)},
      {"chunked, 64 MiB", standin::StandinFault::stream(64 * 1024 * 1024, true, png)},
      {"cut short", standin::StandinFault::truncate()},
  };
  int x = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Twice: Qt sends a GET once more by itself when the connection closes
    // before it has read a reply; a server answers the second the same.
    server.setFault(QStringLiteral("/tiles/{z}/{x}/{file}"), c.reply.repeat(2));
    const MapTileKey key{9, x++, 1};
    tiles.request(key);
    ASSERT_TRUE(waitUntil([&] { return tiles.state(key) == MapTileCache::State::failed; }));
    EXPECT_TRUE(tiles.tile(key).isNull());
    EXPECT_EQ(tiles.tile(shown).size(), QSize(256, 256));
    server.clearFault(QStringLiteral("/tiles/{z}/{x}/{file}"));
  }
  // While one is on its way, what Qt may read ahead of the cache is bounded.
  server.setFault(QStringLiteral("/tiles/{z}/{x}/{file}"), standin::StandinFault::hang());
  tiles.request(MapTileKey{9, 9, 9});
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  QList<QNetworkReply*> loading = tiles.findChildren<QNetworkReply*>();
  loading.removeIf([](const QNetworkReply* reply) { return reply->isFinished(); });
  ASSERT_EQ(loading.size(), 1);
  EXPECT_EQ(loading.first()->readBufferSize(), 1024 * 1024);
  server.releaseHung();
}

// The starting point: given coordinates, else the company's, else the
// default; a coordinate out of range or not a number does not count.
TEST_F(MapTest, StartingPoint) {
  struct Case {
    const char* name;
    QVariantMap arguments;
    std::optional<MapPickerScreenProvider::Point> company;
    double latitude;
    double longitude;
    bool given;
  } cases[] = {
      {"both given",
       {{"latitude", -25.43}, {"longitude", -49.27}},
       std::nullopt,
       -25.43,
       -49.27,
       true},
      {"integers count as numbers",
       {{"latitude", -25}, {"longitude", -49}},
       std::nullopt,
       -25,
       -49,
       true},
      {"nothing: the default", {}, std::nullopt, -23.55052, -46.633308, false},
      {"nothing: the company's point",
       {},
       MapPickerScreenProvider::Point{-3.73, -38.52},
       -3.73,
       -38.52,
       false},
      {"only the latitude", {{"latitude", -25.43}}, std::nullopt, -25.43, -46.633308, false},
      {"texts",
       {{"latitude", "-25.43"}, {"longitude", "-49.27"}},
       std::nullopt,
       -23.55052,
       -46.633308,
       false},
      {"out of range",
       {{"latitude", 123.0}, {"longitude", -500.0}},
       std::nullopt,
       -23.55052,
       -46.633308,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zunaro::MapPickerRouteArgs args = zunaro::RouteGenerator::mapPickerArgs(c.arguments);
    auto picker = holder(args.latitude, args.longitude, c.company);
    EXPECT_DOUBLE_EQ(picker->center().latitude, c.latitude);
    EXPECT_DOUBLE_EQ(picker->center().longitude, c.longitude);
    EXPECT_EQ(picker->hasStartingPosition(), c.given);
    // Nothing is asked of the location service until the user asks.
    EXPECT_EQ(location.fixes, 0);
  }
  EXPECT_FALSE(zunaro::RouteGenerator::mapPickerArgs({{"title", 42}}).title.has_value());
}

// "My location" with the service off, refused, refused then allowed, and
// allowed: it returns at once every time; a refusal is a toast offering the
// settings, never a dialog; an allowed one moves the map at zoom 17.
TEST_F(MapTest, MyLocationNeverBlocks) {
  struct Case {
    const char* name;
    bool enabled;
    LocationPermission permission;
    LocationPermission afterRequest;
    bool moved;
    int requests;
  } cases[] = {
      {"off", false, LocationPermission::granted, LocationPermission::granted, false, 0},
      {"denied, asked, denied", true, LocationPermission::denied, LocationPermission::denied, false,
       1},
      {"denied for good: not asked", true, LocationPermission::deniedForever,
       LocationPermission::granted, false, 0},
      {"denied, asked, granted", true, LocationPermission::denied, LocationPermission::granted,
       true, 1},
      {"granted", true, LocationPermission::granted, LocationPermission::granted, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    location = FakeLocation{};
    location.enabled = c.enabled;
    location.permission = c.permission;
    location.afterRequest = c.afterRequest;
    feedback.toasts.clear();
    auto picker = holder(-25.43, -49.27);
    QSignalSpy moves(picker.get(), &MapPickerScreenProvider::moveRequested);
    picker->centerOnMyLocation();  // returns at once
    QTest::qWait(30);
    EXPECT_EQ(location.requests, c.requests);
    ASSERT_EQ(moves.size(), c.moved ? 1 : 0);
    if (c.moved) {
      EXPECT_DOUBLE_EQ(moves.first().at(0).toDouble(), -22.9068);
      EXPECT_EQ(moves.first().at(2).toInt(), 17);
      EXPECT_DOUBLE_EQ(picker->center().latitude, -22.9068);
      EXPECT_TRUE(feedback.toasts.empty());
    } else {
      ASSERT_EQ(feedback.toasts.size(), 1u);
      EXPECT_TRUE(feedback.toasts.front().message.contains(
          zunaro::Translations::tr(QStringLiteral("abrir_configuracoes"))));
      ASSERT_TRUE(bool(feedback.toasts.front().options.action));
      // The toast's action opens the settings; none here: an error toast.
      feedback.toasts.front().options.action();
      EXPECT_EQ(feedback.toasts.size(), 2u);
      EXPECT_DOUBLE_EQ(picker->center().latitude, -25.43);
    }
  }
}

// Resuming follows the device only without a given position, and only
// once the user asked for their location.
TEST_F(MapTest, ResumeRecentresOnlyWithoutAGivenPosition) {
  auto given = holder(-25.43, -49.27);
  given->centerOnMyLocation();
  QTest::qWait(20);
  const int fixes = location.fixes;
  given->applicationResumed();
  QTest::qWait(20);
  EXPECT_EQ(location.fixes, fixes);

  auto free = holder(std::nullopt, std::nullopt);
  free->applicationResumed();
  QTest::qWait(20);
  EXPECT_EQ(location.fixes, fixes);  // not asked yet
  free->centerOnMyLocation();
  QTest::qWait(20);
  location.position = LocationPlugin::Position{-15.79, -47.88};
  free->applicationResumed();
  QTest::qWait(20);
  EXPECT_DOUBLE_EQ(free->center().latitude, -15.79);
}

// Confirming: the centre where the map stands, the server's address, or an
// empty address (and no message) when the server refuses.
TEST_F(MapTest, ConfirmAnswersTheCentreAndTheAddress) {
  auto picker = holder(-25.43, -49.27);
  picker->cameraMoved(-25.5, -49.3);
  QVariantMap result = run(picker->confirmLocation());
  EXPECT_DOUBLE_EQ(result.value("latitude").toDouble(), -25.5);
  EXPECT_DOUBLE_EQ(result.value("longitude").toDouble(), -49.3);
  EXPECT_EQ(result.value("address").toMap().value("city").toString(), QStringLiteral("São Paulo"));
  const QJsonObject sent =
      server.requests(QStringLiteral("clients/address/reverse-geocode")).first().json().toObject();
  EXPECT_DOUBLE_EQ(sent.value("latitude").toDouble(), -25.5);
  EXPECT_TRUE(sent.value("longitude").isDouble());

  server.setFault(QStringLiteral("POST clients/address/reverse-geocode"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "x"}}));
  feedback.toasts.clear();
  result = run(picker->confirmLocation());
  EXPECT_DOUBLE_EQ(result.value("latitude").toDouble(), -25.5);
  EXPECT_TRUE(result.value("address").toMap().isEmpty());
  EXPECT_TRUE(result.contains("address"));
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_FALSE(picker->isConfirming());
}

// The screen over stand-in tiles: the map fills in, the pin's tip is at the
// centre, the attribution is drawn; dragging moves the centre; confirming
// hands the result on once.
TEST_F(MapTest, ScreenOverStandInTiles) {
  MapTileCache tiles;
  MapPickerScreenProvider::Deps deps;
  deps.api = api.get();
  deps.feedback = &feedback;
  deps.location = &location;
  auto* picker = new MapPickerScreenProvider(-23.55052, -46.633308, deps);
  MapPickerScreen screen(picker, &tiles, std::nullopt, zunaro::ToolbarDeps{});
  std::vector<QVariantMap> results;
  screen.setOnResult([&](const QVariantMap& result) { results.push_back(result); });
  screen.resize(900, 700);
  screen.show();
  EXPECT_EQ(screen.toolbar()->title(),
            zunaro::Translations::tr(QStringLiteral("marcar_local_no_mapa")));
  zunaro::SlippyMapWidget* map = screen.map();
  ASSERT_TRUE(waitUntil([&] {
    map->repaint();
    return tiles.cachedCount() >= 9 && tiles.inFlight() == 0;
  }));
  const QImage picture = map->grab().toImage();
  picture.save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
               QStringLiteral("/map_picker.png"));
  const QPoint centre(map->width() / 2, map->height() / 2);
  const auto isPinRed = [](QColor c) {
    return std::abs(c.red() - 0xC4) < 30 && c.green() < 80 && c.blue() < 90;
  };
  EXPECT_TRUE(isPinRed(picture.pixelColor(centre + QPoint(0, -3))));
  EXPECT_FALSE(isPinRed(picture.pixelColor(centre + QPoint(0, 4))));
  EXPECT_TRUE(isPinRed(picture.pixelColor(centre + QPoint(0, -38))) ||
              isPinRed(picture.pixelColor(centre + QPoint(8, -30))));
  // A tile's own colour (not the empty background) away from the pin.
  EXPECT_NE(picture.pixelColor(20, 20), zunaro::SlippyMapWidget::kBackground);
  // The attribution: dark text pixels in its box at the bottom right.
  const QRect box = map->attributionRect();
  EXPECT_GE(box.right(), map->width() - 2);
  int dark = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (qGray(picture.pixel(x, y)) < 110) ++dark;
    }
  }
  EXPECT_GT(dark, 20);

  screen.grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                     QStringLiteral("/map_picker_screen.png"));
  const double before = picker->center().longitude;
  QTest::mousePress(map, Qt::LeftButton, {}, centre);
  QTest::mouseMove(map, centre + QPoint(-100, 0));
  QTest::mouseRelease(map, Qt::LeftButton, {}, centre + QPoint(-100, 0));
  EXPECT_GT(picker->center().longitude, before);  // dragged west: the centre moves east

  QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);
  QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
  QTest::qWait(30);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_DOUBLE_EQ(results.front().value("longitude").toDouble(), picker->center().longitude);
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/address/reverse-geocode")), 1);
}

// Without any tile server the map still shows its placeholder, the pin and
// a usable centre.
TEST_F(MapTest, MapWorksWithoutTiles) {
  env.set("ZUNARO_MAP_TILE_URL", QByteArray("http://127.0.0.1:1/{z}/{x}/{y}.png"));
  MapTileCache tiles;
  zunaro::SlippyMapWidget map(&tiles);
  map.resize(600, 400);
  map.moveTo(-23.55052, -46.633308, 17);
  map.show();
  ASSERT_TRUE(waitUntil([&] {
    map.repaint();
    return tiles.inFlight() == 0 &&
           tiles.state(MapTileKey{17, 48557, 74362}) == MapTileCache::State::failed;
  }));
  const QImage picture = map.grab().toImage();
  // Background and grid, no tile.
  EXPECT_EQ(QColor(picture.pixel(5, 5)).red(), QColor(picture.pixel(5, 5)).blue());
  map.panBy(QPoint(50, 0));
  EXPECT_LT(map.longitude(), -46.633308);
}

}  // namespace
}  // namespace clients_test
