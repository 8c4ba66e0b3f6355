#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace zunaro {

// Wraps the navigator and marks a server that is not production with a
// ribbon across the top right corner: "HML" (red) for a homologation address,
// "IP" (orange) for a plain-HTTP address on a 192.x.x.x host.
class EnvironmentBanner : public QWidget {
  Q_OBJECT

 public:
  // content: what is wrapped; an empty box when null.
  explicit EnvironmentBanner(QWidget* content, QWidget* parent = nullptr);

  // The ribbon's label for a REST base address, or nothing.
  static std::optional<QString> labelFor(const QString& baseUrl);
  static QColor colorFor(const QString& label);

  std::optional<QString> label() const { return label_; }
  QWidget* content() const { return content_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content_{};
  QWidget* ribbon_{};
  std::optional<QString> label_;
};

}  // namespace zunaro
