#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QImage>

namespace zunaro {

// A user's round photo, 120 × 120, with a camera badge at its lower right:
// the picture given, or a person's silhouette on light grey. A click asks
// for a new one.
class UserPhotoButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSize = 120;

  explicit UserPhotoButton(QWidget* parent = nullptr);

  // A picture's file bytes (a chosen photo); empty or undecodable bytes
  // show the silhouette.
  void setPicture(const QByteArray& bytes);
  // A decoded picture (a downloaded one); a null one shows the silhouette.
  void setImage(const QImage& image);
  bool showsPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray bytes_;
  QImage picture_;
};

}  // namespace zunaro
