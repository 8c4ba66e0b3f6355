/*
 * Shows a window-modal sheet: a dim backdrop over the whole window and a rounded panel docked at
 * its bottom edge. The constructor assembles header, body and footer, the body either in a scroll
 * area or in a plain clipping widget. followWindow() fits the dialog to its window and
 * placePanel() derives the panel's geometry from the size hints of the parts. Later changes return
 * through one event filter, which watches the window, the body, the panel and the dialog itself.
 */
#include "widgets/kit/dynamic_bottom_sheet.h"

#include "translations/translations.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/painted_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace zunaro {

namespace {

constexpr int kMaxPanelWidth = 640;
// Room left above the sheet so the backdrop can still be tapped.
constexpr int kTopClearance = 48;
constexpr double kRadius = 14;

// The header card: primary colour at 10 % behind the icon, the title and the
// actions.
class SheetHeader : public QWidget {
 public:
  SheetHeader(KitIcon icon, QString iconName, const QString& title, QWidget* parent)
      : QWidget(parent), icon_(icon), iconName_(std::move(iconName)) {
    setFixedHeight(50);
    auto* row = new QHBoxLayout(this);
    // Makes room for the icon, which is painted and not part of the layout: it spans x = 20 to
    // 45.6, and the title starts at 66.
    row->setContentsMargins(10 + 10 + 26 + 10 + 10, 0, 0, 0);
    row->setSpacing(8);
    title_ = new QLabel(title, this);
    title_->setObjectName(QStringLiteral("sheetTitle"));
    title_->setFont(kit::font(16, 500));
    title_->setTextFormat(Qt::PlainText);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, kit::kText);
    title_->setPalette(pal);
    row->addWidget(title_, 1);
    actions_ = row;
  }
  QHBoxLayout* actions() const { return actions_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(KitPainting::roundedRect(QRectF(rect()), kRadius, kRadius, 5, 5),
               kit::withAlpha(KitTheme::current().primary, 0.10));
    // Centred vertically: in the fixed height of 50 the icon starts at 12.2.
    const QRectF box(20, (height() - 25.6) / 2, 25.6, 25.6);
    if (iconName_.isEmpty()) {
      paintKitIcon(p, icon_, box, kit::kText);
    } else {
      p.drawPixmap(box.topLeft(), KitPainting::tinted(KitPainting::icon(iconName_), box.width(),
                                                      kit::kText, devicePixelRatioF()));
    }
  }

 private:
  KitIcon icon_;
  QString iconName_;
  QLabel* title_{};
  QHBoxLayout* actions_{};
};

}  // namespace

double BottomSheetDialog::closeLabelSize(int windowWidth) {
  // The limit itself still counts as narrow: 600 gives 12, 601 gives 14.4.
  return windowWidth > 600 ? 14.4 : 12;
}

BottomSheetDialog::BottomSheetDialog(QWidget* content, const QString& title,
                                     BottomSheetOptions options, QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint),
      options_(std::move(options)),
      window_(window) {
  setObjectName(QStringLiteral("bottomSheet"));
  // The dialog filters its own events so that Enter reaches pressDefaultButton() before QDialog's
  // own key handling.
  installEventFilter(this);
  setWindowTitle(title);
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose);
  // Needed for the half-transparent backdrop: without it the window beneath would not show
  // through.
  setAttribute(Qt::WA_TranslucentBackground);

  panel_ = new PaintedBox(
      [](QPainter& p, const QRectF& box) {
        p.fillPath(KitPainting::roundedRect(box, kRadius, kRadius, 0, 0), kit::kSurface);
      },
      this);
  panel_->setObjectName(QStringLiteral("sheetPanel"));
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  if (options_.showTop) {
    auto* headerBox = new QWidget(panel_);
    auto* headerMargin = new QVBoxLayout(headerBox);
    headerMargin->setContentsMargins(2, 2, 2, 2);
    auto* header = new SheetHeader(options_.icon, options_.iconName, title, headerBox);
    headerMargin->addWidget(header);
    for (QWidget* action : std::as_const(options_.topActions)) {
      // The header becomes the parent and so the owner of each action; this happens only for
      // sheets with showTop.
      action->setParent(header);
      header->actions()->addWidget(action, 0, Qt::AlignVCenter);
    }
    KitFlatButton::Look look;
    look.themeFill = KitThemeColor::tertiary();
    look.foreground = kit::kSurface;
    look.radius = kit::kButtonRadius;
    look.height = 34;
    // Chosen once, from the window's width at construction; a sheet without a window counts as 0
    // wide and gets the small size.
    look.textSize = closeLabelSize(window ? window->width() : 0);
    look.weight = 400;
    look.icon = KitIcon::Close;
    look.iconSize = 16;
    look.gap = 5;
    look.horizontalPadding = 12;
    close_ = new KitFlatButton(Translations::tr(QStringLiteral("fechar")), look, header);
    close_->setObjectName(QStringLiteral("sheetClose"));
    header->actions()->addWidget(close_, 0, Qt::AlignVCenter);
    header->actions()->addSpacing(10);
    connect(close_, &QAbstractButton::clicked, this, &QDialog::reject);
    header_ = headerBox;
    column->addWidget(headerBox);
  }

  // Created without a parent, because the scroll area or the clip below takes it over.
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("sheetBody"));
  auto* padding = new QVBoxLayout(body_);
  // The option is a multiple of 10 pixels: 1.5 gives 15 on each side.
  const int pad = qRound(10 * options_.internalPadding);
  padding->setContentsMargins(pad, pad, pad, pad);
  padding->addWidget(content);
  if (options_.scrollBody) {
    scroll_ = new QScrollArea(panel_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No Tab stop of its own, as the kit dialog's frame.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(body_);
    scroll_->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches this fill on, so it has to be cleared after that call;
    // otherwise the body would cover the panel's own surface.
    body_->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
  } else {
    // Cut off, not scrolled, when taller than the sheet.
    auto* clip = new QWidget(panel_);
    clip->setObjectName(QStringLiteral("sheetClip"));
    // The clip gets no layout, which would squeeze the body to fit; placePanel() sets the body's
    // geometry by hand instead.
    body_->setParent(clip);
    column->addWidget(clip, 1);
  }
  if (options_.footer != nullptr) {
    footer_ = new QWidget(panel_);
    footer_->setObjectName(QStringLiteral("sheetFooter"));
    auto* footerPadding = new QVBoxLayout(footer_);
    // No top margin, since the body's bottom padding already separates the two.
    footerPadding->setContentsMargins(pad, 0, pad, pad);
    footerPadding->addWidget(options_.footer);
    column->addWidget(footer_);
  }

  // The sheet is a top-level window of its own, so Qt does not move or resize it along with the
  // window it covers.
  if (window_) window_->installEventFilter(this);
  // The panel follows its content: a body that grows or shrinks after the
  // sheet opened (styles applied, rows added) is placed again.
  body_->installEventFilter(this);
  panel_->installEventFilter(this);
  followWindow();
}

void BottomSheetDialog::followWindow() {
  if (!window_) return;
  setGeometry(QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()));
  // Called directly because Qt holds back the resize event of a hidden widget until it is shown,
  // and a move alone causes none.
  placePanel();
}

void BottomSheetDialog::placePanel() {
  // Any placement, whatever caused it, also settles one that was put off.
  placePending_ = false;
  const int width = qMin(this->width(), kMaxPanelWidth);
  const int headerHeight = header_ ? header_->sizeHint().height() : 0;
  // Wrapped text needs more height in a narrow panel, so a body that supports it is measured at
  // the panel's real width.
  const int bodyHeight =
      body_->hasHeightForWidth() ? body_->heightForWidth(width) : body_->sizeHint().height();
  const int maxHeight = qMax(0, height() - kTopClearance);
  const int footerHeight = footer_ ? footer_->sizeHint().height() : 0;
  // In a sheet 800 high the limit is 752. Header 54, body 300 and footer 60 give a panel of 414
  // starting at y = 386; with a body of 900 the panel stops at 752.
  const int panelHeight = qMin(maxHeight, headerHeight + bodyHeight + footerHeight);
  panel_->setGeometry((this->width() - width) / 2, height() - panelHeight, width, panelHeight);
  if (!scroll_) {
    // With fitBody the body shrinks with the panel, though not below its minimum height. Otherwise
    // it keeps at least its wanted height, and the clip hides whatever does not fit.
    QWidget* clip = body_->parentWidget();
    // The clip takes what the header leaves of the panel.
    const int height = options_.fitBody
                           ? qMax(panelHeight - headerHeight, body_->minimumSizeHint().height())
                           : qMax(bodyHeight, clip->height());
    body_->setGeometry(0, 0, width, height);
  }
}

void BottomSheetDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placePanel();
}

bool BottomSheetDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    followWindow();
  }
  if (watched == body_ && event->type() == QEvent::LayoutRequest) {
    // A sheet growing under the pointer would move what it is about to press
    // (the panel grows upwards): it waits until the pointer leaves.
    if (isVisible() && panel_->underMouse()) {
      placePending_ = true;
    } else {
      placePanel();
    }
  }
  // Runs the placement put off while the pointer was over the panel; without it the panel would
  // keep its old height until the next change.
  if (watched == panel_ && event->type() == QEvent::Leave && placePending_) placePanel();
  // Enter that no field of the sheet took confirms it.
  if (watched == this && event->type() == QEvent::KeyPress &&
      pressDefaultButton(this, static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void BottomSheetDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void BottomSheetDialog::mousePressEvent(QMouseEvent* event) {
  // A press on the panel that no child takes arrives here as well, so the position decides whether
  // the backdrop was hit. Both values are in the dialog's coordinates.
  if (!panel_->geometry().contains(event->position().toPoint()) && options_.cancelable) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

BottomSheetDialog* DynamicBottomSheet::bottomSheet(QWidget* content, QWidget* context,
                                                   const QString& title,
                                                   BottomSheetOptions options) {
  // The context may be any widget; the sheet covers the whole window that holds it. Without a
  // context nothing sizes the sheet to a window.
  QWidget* window = context ? context->window() : nullptr;
  auto* sheet = new BottomSheetDialog(content, title, std::move(options), window);
  // Returns at once, without waiting for an answer. The sheet deletes itself on closing, so a
  // caller that keeps the pointer has to guard it, for example with a QPointer.
  sheet->open();
  return sheet;
}

}  // namespace zunaro
