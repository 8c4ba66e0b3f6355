/*
 * Builds the rows, the empty caption and the dialog that small pickers are put together from. A
 * caller fills a content widget with rows or the caption, then hands it to dialog(), which wraps
 * it in a scroll area under a title. Each row carries its own callback, and the caller shows the
 * dialog.
 */
#include "widgets/clients/picker_rows.h"

#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"

namespace zunaro::picker_rows {
namespace {

class TapRow : public QFrame {
 public:
  TapRow(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setProperty("kitRole", QStringLiteral("pickerRow"));
    // The selector asks for the property, so the frame and hover colours stay on the row and do
    // not spread to frames inside it.
    setStyleSheet(QStringLiteral(
        "QFrame[kitRole=\"pickerRow\"] { background: #F6F6F6; border: 1px solid #E4E4E4;"
        " border-radius: 10px; }"
        "QFrame[kitRole=\"pickerRow\"]:hover { background: #EDEDED; }"));
  }

 protected:
  // Only a left release inside the row counts, so dragging off the row before letting go cancels
  // the tap. An empty callback is skipped.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
      // The tap may close the dialog holding this row: run it last.
      auto tap = onTap_;
      // The local copy keeps the callback alive even if the tap deletes this row, and nothing of
      // the row is touched afterwards.
      tap();
    }
  }

 private:
  std::function<void()> onTap_;
};

KitText* text(const QString& value, double size, int weight, QRgb color, QWidget* parent) {
  KitText::Options style;
  style.style.size = size;
  style.style.weight = weight;
  style.style.color = QColor::fromRgba(color);
  auto* label = new KitText(value, style, parent);
  // Lets the mouse through to the row beneath, so a click on the words is a tap on the row.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  return label;
}

}  // namespace

QWidget* row(const QString& objectName, const QString& title, const QString& subtitle,
             std::function<void()> onTap, QWidget* parent) {
  auto* box = new TapRow(std::move(onTap), parent);
  box->setObjectName(objectName);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(2);
  layout->addWidget(text(title, 15, 600, 0xFF232323, box));
  if (!subtitle.isEmpty()) layout->addWidget(text(subtitle, 13, 400, 0xFF6F6F6F, box));
  return box;
}

QWidget* empty(const QString& value, QWidget* parent) {
  return text(value, 14, 400, 0xFF6F6F6F, parent);
}

KitDialog* dialog(QWidget* context, const QString& objectName, const QString& title,
                  QWidget* content, int maxWidth, bool barrierDismissible) {
  // Without a context the dialog has no parent.
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(objectName);
  // Closing deletes the dialog and the content in it, so callers must not keep plain pointers to
  // either.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(barrierDismissible);
  QFrame* card = dialog->card();
  card->setMaximumWidth(maxWidth);
  // A maximum of 560 allows 420 to 560; a maximum of 360 fixes the width at 360.
  card->setMinimumWidth(qMin(maxWidth, 420));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(24, 20, 24, 24);
  layout->setSpacing(14);
  layout->addWidget(text(title, 18, 600, 0xFF232323, card));
  auto* scroll = new QScrollArea(card);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The hint is read once, here, so the content should already hold its rows. A hint of 200 gives
  // at least 208; one of 500 gives 360.
  scroll->setMinimumHeight(qMin(360, content->sizeHint().height() + 8));
  content->setParent(scroll);
  scroll->setWidget(content);
  layout->addWidget(scroll);
  return dialog;
}

}  // namespace zunaro::picker_rows
