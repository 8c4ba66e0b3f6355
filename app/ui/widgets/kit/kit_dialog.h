#pragma once

#include <QDialog>
#include <QMargins>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QBoxLayout;
class QFrame;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {

// Base of the kit's dialogs: the content sits on a white card with rounded
// corners and a soft shadow, over a dimmed backdrop that covers the parent's
// window. A barrier-dismissible dialog also closes on a press on the backdrop
// (outside the card), rejected as Esc does; otherwise only its own controls
// close it.
//
// The card never outgrows the covered window (less a margin on every side):
// a wider card is narrowed, a taller one scrolls inside its frame. The
// dialog's title bar and its action row stay put above and below the part
// that scrolls: when it first shows, the dialog takes them out of the card's
// column (a ToolbarModal or a row marked with markTitleRow on top, an
// AlertButtons or a row marked with markActionRow at the foot, looking into a
// lone container the card holds) and pins them to the frame. Its size is
// worked out when it shows and when the window changes; content that grows
// later scrolls, and the frame grows to it only once the pointer has left it,
// so nothing moves under the mouse.
//
// Children are styled by class or by the "kitRole" property, never by object
// name: callers rename dialogs and their parts to find them in tests.
class KitDialog : public QDialog {
  Q_OBJECT

 public:
  explicit KitDialog(QWidget* parent = nullptr);

  // Set before the dialog is shown.
  void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
  bool barrierDismissible() const { return barrierDismissible_; }
  // Whether Esc (the back key) rejects it; true unless set.
  void setBackKeyDismissible(bool dismissible) { backKeyDismissible_ = dismissible; }

  // Where subclasses put their content.
  QFrame* card() const { return card_; }
  // Where the card scrolls when taller than the room left between the pinned
  // title bar and action row.
  QScrollArea* cardFrame() const { return frame_; }
  // The visible frame: the pinned title bar, the card's scrolling frame and
  // the pinned action row.
  QFrame* sheet() const { return sheet_; }
  // The card's height when the window leaves room for it (0: the card's
  // own). A shorter window takes the difference from the card's parts that
  // give way (a list scrolls inside itself); the frame scrolls only what
  // cannot. Set before the dialog is shown.
  void setPreferredCardHeight(int height) { preferredCardHeight_ = height; }
  // Room kept free between the sheet and the covered window's edges.
  static constexpr int kWindowMargin = 24;

  // Marks `row` as a dialog's title bar or its action row, for a dialog to
  // pin when the row opens or closes the column its card holds.
  static void markTitleRow(QWidget* row);
  static void markActionRow(QWidget* row);

  void setVisible(bool visible) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A dialog covering no window fits its card to its own new size.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void coverParentWindow();
  // Takes the title bars opening the card's column and the action rows
  // closing it out of the card, onto the sheet above and below its frame.
  void pinRows();
  // `around`: the margins of the columns holding `column`, which the pinned
  // rows keep.
  void pinRowsOf(QBoxLayout* column, QMargins around, int depth);
  // Sizes the card's frame to the card, within the window less the margins.
  void fitCard();
  QSize cardRoom() const;
  bool pointerOver() const;

  QFrame* sheet_{};
  QVBoxLayout* titleRows_{};
  QVBoxLayout* actionRows_{};
  QFrame* card_{};
  QScrollArea* frame_{};
  bool rowsPinned_{false};
  // The card asked for more room while the pointer was over it.
  bool refitPending_{false};
  // The card's own width limits, and the ones it got to fit the room (-1:
  // none yet); a limit differing from the one applied is the owner's new ask.
  int askedMinWidth_{0};
  int askedMaxWidth_{QWIDGETSIZE_MAX};
  int appliedMinWidth_{-1};
  int appliedMaxWidth_{-1};
  int preferredCardHeight_{0};
  bool barrierDismissible_{false};
  bool backKeyDismissible_{true};
  QPointer<QWidget> covered_;
  QPixmap backdrop_;
  // The card's shadow for its current size, drawn once: its layers are
  // large smoothed fills, each handed to the raster engine's thread pool.
  QPixmap shadow_;
  // What had the focus in the covered window, given back when closing.
  QPointer<QWidget> focusBefore_;
};

// How makeKitDialog sets up a dialog's card.
struct KitDialogOptions {
  QString objectName{};
  // Closed by a press outside the card.
  bool barrierDismissible{false};
  // Closed by Esc.
  bool backKeyDismissible{true};
  // Deleted once closed; a dialog handed to DialogService is deleted anyway.
  bool deleteOnClose{true};
  int minWidth{0};
  int maxWidth{QWIDGETSIZE_MAX};
  // A fixed card width; 0: between minWidth and maxWidth.
  int width{0};
  // The title bar (ToolbarModal) at the top of the card; empty: none.
  QString title{};
  // The bar's close button (an X that rejects), by object name; empty: none.
  QString closeName{};
  // Its tooltip; empty: "fechar".
  QString closeTooltip{};
  // The card's column.
  QMargins margins{};
  int spacing{0};
  // The dialog's size before it shows; empty: its own.
  QSize size{};
};

struct KitDialogParts {
  KitDialog* dialog{};
  // The card's column, under the title bar when there is one.
  QVBoxLayout* column{};
};

// A dialog over the window of `context` (none: over nothing until shown),
// its card set up as `options` say; not shown yet.
KitDialogParts makeKitDialog(QWidget* context, const KitDialogOptions& options);

// The same with `content(dialog)` in its column, opened window-modal.
KitDialog* openKitDialog(QWidget* context, const KitDialogOptions& options,
                         const std::function<QWidget*(KitDialog*)>& content);

}  // namespace zunaro
