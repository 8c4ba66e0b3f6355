#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;

namespace zunaro {

class InputClicable;

// The company profile's address row: the one-line address as a tap target.
// While the company has no map position it sits in a red frame that pulses
// (900 ms up, 900 ms down) above a red notice asking to mark the shop on
// the map.
class AddressWithMapPin : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kPinRed = 0xFFC42033;
  static constexpr int kPulseMs = 900;

  AddressWithMapPin(QString address, bool hasCoordinates, std::function<void()> onTap,
                    QWidget* parent = nullptr);

  void setAddress(const QString& address, bool hasCoordinates);
  bool pulsing() const { return !hasCoordinates_; }
  InputClicable* field() const { return field_; }
  QLabel* notice() const { return notice_; }
  // The pulse, made the first time the frame shows; tests drive its time.
  QVariantAnimation* pulse() const { return pulse_; }
  // The frame's opacity now: 0.35 + 0.65 × the pulse's value.
  double frameOpacity() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildField();
  void applyState();

  QString address_;
  bool hasCoordinates_{false};
  std::function<void()> onTap_;
  QWidget* frame_{};
  InputClicable* field_{};
  QWidget* noticeRow_{};
  QLabel* notice_{};
  QVariantAnimation* pulse_{};
};

}  // namespace zunaro
