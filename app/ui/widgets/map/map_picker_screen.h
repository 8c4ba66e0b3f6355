#pragma once

#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "widgets/kit/holder_link.h"
#include "widgets/kit/toolbar_app.h"

class QPushButton;

namespace zunaro {

class AppScope;
class ButtonApp;
class MapPickerScreenProvider;
class MapTileCache;
class SlippyMapWidget;

// The route "/map-picker": the map under a fixed pin, a "my location"
// button at its top right and, at the bottom, the hint and
// "confirmar_localizacao", which closes the picker with {latitude,
// longitude, address}. The back arrow closes it without a result.
class MapPickerScreen : public QWidget {
  Q_OBJECT

 public:
  MapPickerScreen(AppScope& scope, const QVariant& arguments, QWidget* parent = nullptr);
  // The screen takes the holder over; the tile cache is not owned.
  MapPickerScreen(MapPickerScreenProvider* provider, MapTileCache* tiles,
                  std::optional<QString> title, ToolbarDeps toolbar, QWidget* parent = nullptr);
  ~MapPickerScreen() override;

  MapPickerScreenProvider& provider() const { return *provider_; }
  SlippyMapWidget* map() const { return map_; }
  ToolbarApp* toolbar() const { return toolbar_; }
  QPushButton* myLocationButton() const { return myLocation_; }
  ButtonApp* confirmButton() const { return confirm_; }
  // Where the picker's result goes (default: the route closes with it).
  void setOnResult(std::function<void(const QVariantMap&)> onResult) {
    onResult_ = std::move(onResult);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  [[nodiscard]] QCoro::Task<void> confirm();
  void refresh();
  void place();

  MapPickerScreenProvider* provider_{};
  ToolbarApp* toolbar_{};
  QWidget* body_{};
  SlippyMapWidget* map_{};
  QPushButton* myLocation_{};
  QWidget* card_{};
  ButtonApp* confirm_{};
  bool closing_{false};
  std::function<void(const QVariantMap&)> onResult_;
  HolderLink holderLink_;
};

}  // namespace zunaro
