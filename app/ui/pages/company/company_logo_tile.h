#pragma once

#include <QAbstractButton>
#include <QImage>

namespace zunaro {

// The company form's logo square, cut to a rounded square, the picture
// covering it. Its two looks:
// - invite (registration, 150 px): a dashed light placeholder inviting to
//   add a logo; a picture gets a pencil badge.
// - card (profile, 120 px): a dark card with a photo icon.
class CompanyLogoTile : public QAbstractButton {
 public:
  enum class Look { invite, card };

  CompanyLogoTile(Look look, QWidget* parent);

  void setPicture(const QImage& picture);
  bool showsPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Look look_;
  QImage picture_;
};

}  // namespace zunaro
