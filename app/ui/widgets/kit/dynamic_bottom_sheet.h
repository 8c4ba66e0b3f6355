#pragma once

#include "widgets/kit/kit_icon.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QScrollArea;

namespace zunaro {

class KitFlatButton;

struct BottomSheetOptions {
  // Whether a tap outside the sheet closes it.
  bool cancelable{true};
  KitIcon icon{KitIcon::Buildings};
  // One of the kit's SVG icons by name; when set it stands in for `icon`.
  QString iconName{};
  // Factor of the body's padding: 10 times it on every side.
  double internalPadding{2};
  bool scrollBody{true};
  bool showTop{true};
  // Extra header buttons, before the close button; the sheet owns them.
  QList<QWidget*> topActions{};
  // A row kept under the body, outside its scrolling, so that the sheet's
  // action stays in view when the body scrolls; the sheet owns it.
  QWidget* actions{};
};

// The sheet that DynamicBottomSheet::bottomSheet opens: a window-modal,
// frameless dialog over the whole window with a dimmed backdrop and a panel
// at the bottom holding the header card and the body.
class BottomSheetDialog : public QDialog {
  Q_OBJECT

 public:
  BottomSheetDialog(QWidget* content, const QString& title, BottomSheetOptions options,
                    QWidget* window);

  const BottomSheetOptions& options() const { return options_; }
  QWidget* panel() const { return panel_; }
  QWidget* header() const { return header_; }
  KitFlatButton* closeButton() const { return close_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QWidget* body() const { return body_; }
  // Size of the close label: 14.4 on windows wider than 600, else 12.
  static double closeLabelSize(int windowWidth);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void followWindow();
  void placePanel();

  BottomSheetOptions options_;
  QPointer<QWidget> window_;
  QWidget* panel_{};
  QWidget* header_{};
  KitFlatButton* close_{};
  QScrollArea* scroll_{};
  QWidget* body_{};
  QWidget* actions_{};
  // The body changed size while the pointer was over the panel.
  bool placePending_{false};
};

class DynamicBottomSheet {
 public:
  // Opens the sheet over the window of `context` and returns at once; the
  // sheet takes ownership of `content`. The returned dialog is for callers
  // that need to reach it (tests); nothing waits on it.
  static BottomSheetDialog* bottomSheet(QWidget* content, QWidget* context, const QString& title,
                                        BottomSheetOptions options = {});
};

}  // namespace zunaro
