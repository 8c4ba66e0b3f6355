#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>

namespace zunaro {

// One row of the side menu: an entry at the top level, a group's header
// (with its arrow) or a group's leaf (indented). The icon carries the label
// as its tooltip; a new entry shows the red "NOVO" badge on the icon. From
// the keyboard, the row with the focus shows a ring and Enter presses it.
class SideMenuRow : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Kind { leaf, group, child };

  SideMenuRow(Kind kind, const QString& icon, const QString& label, bool isNew,
              QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  QString label() const { return label_; }
  bool isNew() const { return isNew_; }
  // Only for a group's header: whether its leaves are listed below it.
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  // The icon's box, for the tooltip and tests.
  QRect iconRect() const;

  static constexpr int kHeight = 46;
  static constexpr int kIconSize = 22;
  static constexpr int kIndent = 22;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QFont labelFont() const;
  QRect labelRect(int rowWidth, int rowHeight) const;

  Kind kind_;
  QString icon_;
  QString label_;
  bool isNew_{false};
  bool expanded_{false};
};

// The live-event connection under the menu's list: a dot and a text in green
// while the channel is connected, red otherwise, in a box whose border takes
// the same colour faintly. It is only clickable while disconnected; with the
// focus it shows a ring and takes Enter as a press.
class SideMenuConnectionIndicator : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SideMenuConnectionIndicator(QWidget* parent = nullptr);

  void setConnected(bool connected);
  bool connected() const { return connected_; }
  QColor color() const;
  // The dot's centre, for tests that read its colour.
  QPoint dotCentre() const;

  QSize sizeHint() const override;

  static constexpr QRgb kConnected = 0xFF0EAC7E;
  static constexpr QRgb kDisconnected = 0xFFC42033;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool connected_{false};
};

}  // namespace zunaro
