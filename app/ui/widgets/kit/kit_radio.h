#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

class QPainter;

namespace zunaro {

// The kit's radio: one choice among a few, a round mark that fills in the
// brand's colour when chosen. `mark` is the bare mark (with its label beside
// it when it has a text), for rows that carry their own labels; `chip` is the
// outlined box of the reports' filter choices, mark and label inside. The
// brand's colour is read when painting, so a change of the brand shows at
// the next repaint. Checkable and auto-exclusive among its siblings (a
// QButtonGroup joins radios kept in different rows). The keyboard works as
// for any radio: Tab stops once in a group, at the chosen one; Space chooses
// the one with the focus; the arrows move the focus and the choice. The
// focus ring shows only when the focus came by the keyboard.
class KitRadio : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Look { mark, chip };

  explicit KitRadio(const QString& text = QString(), Look look = Look::mark,
                    QWidget* parent = nullptr);

  Look look() const { return look_; }
  // The round mark's box inside the widget.
  QRectF markRect() const;
  // The mark's colour as it paints now: the brand's primary when chosen.
  QColor markColor() const;
  // Whether the keyboard focus ring paints now.
  bool showsFocusRing() const { return hasFocus() && ring_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The radio mark in `box` (18 pixels square): a ring, and a dot inside it
  // when chosen. Shared with the other painted choices, so every radio of the
  // application has the same mark.
  static void paintMark(QPainter& painter, const QRectF& box, bool chosen, const QColor& accent,
                        const QColor& ring);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QFont labelFont() const;
  // The outlined box of the chip look, inside the room left for the ring.
  QRectF chipRect() const;

  Look look_;
  // Not after a click, until a key is used.
  bool ring_{true};
};

}  // namespace zunaro
