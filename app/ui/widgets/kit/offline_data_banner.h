#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace zunaro {

class KitFlatButton;
class KitIconButton;

struct OfflineDataBannerOptions {
  QString message{};
  std::function<void()> onRetry{};
  std::function<void()> onClose{};
};

// The red bar over a screen that shows a locally kept copy: message, a
// retry chip and a close cross. It never hides itself; the owner does.
class OfflineDataBanner : public QWidget {
  Q_OBJECT

 public:
  explicit OfflineDataBanner(OfflineDataBannerOptions options, QWidget* parent = nullptr);

  QLabel* messageLabel() const { return message_; }
  KitFlatButton* retryChip() const { return retry_; }
  KitIconButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OfflineDataBannerOptions options_;
  QLabel* message_{};
  KitFlatButton* retry_{};
  KitIconButton* close_{};
};

}  // namespace zunaro
