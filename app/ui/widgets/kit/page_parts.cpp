/*
 * Assembles screens and dialogs from kit widgets and returns plain pointers, with lifetimes left
 * to the Qt parents. For a dialog, backKeyDialog makes and sizes it, the caller builds the content
 * in its card, and showBackKeyDialog lays that out, wires Esc and shows it. For a loading screen,
 * loadPages makes the stack with its skeleton and error page, and setLoaded then names the pages
 * for the loaded state.
 */
#include "widgets/kit/page_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro::page_parts {

BackKeyDialog::BackKeyDialog(QWidget* parent) : KitDialog(parent) {
  setBarrierDismissible(false);
}

void BackKeyDialog::keyPressEvent(QKeyEvent* event) {
  // Not QDialog's reject: the content decides, as its own button would.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // The early return keeps the base class from closing the dialog. Esc with a modifier such as
    // Shift does not come here and takes the base class's path.
    event->accept();
    if (onBack_) onBack_();
    return;
  }
  KitDialog::keyPressEvent(event);
}

BackKeyDialog* backKeyDialog(QWidget* window, const QString& name, int minWidth, int maxWidth) {
  auto* dialog = new BackKeyDialog(window);
  dialog->setObjectName(name);
  dialog->card()->setMinimumWidth(minWidth);
  dialog->card()->setMaximumWidth(maxWidth);
  return dialog;
}

std::function<void()> rejectDialog(KitDialog* dialog) {
  // The guard turns null when the dialog is deleted, so the returned function may outlive it and
  // then does nothing.
  QPointer<KitDialog> guard(dialog);
  return [guard] {
    if (guard) guard->done(QDialog::Rejected);
  };
}

void showBackKeyDialog(BackKeyDialog* dialog, QWidget* content, std::function<void()> onBack) {
  dialog->setOnBack(std::move(onBack));
  // The card must not have a layout yet, because Qt refuses a second one; call this once for each
  // dialog.
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  fireAndForget(DialogService::instance().show(dialog));
}

QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("kitIcon"));
  label->setProperty("kitIcon", name);
  label->setFixedSize(size, size);
  label->setAlignment(Qt::AlignCenter);
  // The pixmap is rendered once, for the pixel ratio the label has now. Another colour or size
  // needs a new pixmap.
  label->setPixmap(
      KitPainting::tinted(KitPainting::icon(name), size, color, label->devicePixelRatioF()));
  return label;
}

QVBoxLayout* whiteCard(QFrame* frame, const QString& name, const QMargins& margins, int spacing) {
  frame->setObjectName(name);
  // The rule finds the frame by its object name, so a later rename would drop the card's look.
  frame->setStyleSheet(
      QStringLiteral("#%1 { background: white; border: 1px solid #ECECEC; border-radius: 14px; }")
          .arg(name));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(margins);
  column->setSpacing(spacing);
  return column;
}

PalePage palePage(QWidget* page, const ToolbarAppOptions& bar) {
  // A plain child widget does not paint its Window colour unless this is on.
  page->setAutoFillBackground(true);
  QPalette pale = page->palette();
  pale.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F6F8));
  page->setPalette(pale);
  PalePage made;
  made.column = new QVBoxLayout(page);
  made.column->setContentsMargins(0, 0, 0, 0);
  made.column->setSpacing(0);
  made.toolbar = new ToolbarApp(bar, page);
  made.column->addWidget(made.toolbar);
  return made;
}

InputApp::Options moneyFieldOptions(TextEditingController* controller, FocusNode* focus) {
  InputApp::Options options;
  options.controller = controller;
  options.focusNode = focus;
  options.keyboardType = InputApp::KeyboardType::number;
  // Each # in the translated text is replaced by the currency symbol.
  options.hint =
      Translations::tr("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
  options.textInputAction = InputApp::TextInputAction::next;
  // Copies of the options copy the formatter too; the shared pointer makes them all use this one
  // mask.
  auto mask = std::make_shared<CurrencyInputMask>();
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
    // Both texts are paired with their own length, so "125" goes in with 3. Only the text of the
    // result is kept.
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  return options;
}

QScrollArea* paleScroll(QWidget* parent, bool noHorizontal) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  if (noHorizontal) scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

QVBoxLayout* centredColumn(QScrollArea* scroll, int maxWidth, int spacing) {
  auto* body = new QWidget;
  auto* centre = new QHBoxLayout(body);
  auto* column = new QWidget;
  column->setMaximumWidth(maxWidth);
  auto* items = new QVBoxLayout(column);
  items->setContentsMargins(20, 30, 20, 30);
  items->setSpacing(spacing);
  centre->addStretch(1);
  // With stretches 1, 100 and 1 the column would take 1000 of 1020 free pixels. Once it reaches
  // maxWidth, the rest is split evenly between the two sides, which centres it.
  centre->addWidget(column, 100);
  centre->addStretch(1);
  // The scroll area takes ownership of the body and deletes a widget set on it before.
  scroll->setWidget(body);
  return items;
}

ErrorPageOptions loadErrorOptions(std::function<void()> retry) {
  ErrorPageOptions options;
  options.message = Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
  options.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
  options.onPressed = std::move(retry);
  return options;
}

void LoadPages::setLoaded(QWidget* page) const {
  setLoaded(page, page);
}

void LoadPages::setLoaded(QWidget* empty, QWidget* content) const {
  // The skeleton and the error page are already in the stack; they are passed again so that it
  // knows the role of each page.
  stack->setPages(skeleton, error, empty, content);
}

LoadPages loadPages(const SimpleSkeletonOptions& skeleton, std::function<void()> retry,
                    QWidget* parent) {
  LoadPages made;
  // The stack comes first because it is the parent of both pages.
  made.stack = new ListPages(parent);
  made.skeleton = new SimpleSkeleton(skeleton, made.stack);
  made.stack->addWidget(made.skeleton);
  made.error = new ErrorPage(loadErrorOptions(std::move(retry)), made.stack);
  made.stack->addWidget(made.error);
  return made;
}

}  // namespace zunaro::page_parts
