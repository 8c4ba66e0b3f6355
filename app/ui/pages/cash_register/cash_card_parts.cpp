#include "pages/cash_register/cash_card_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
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

namespace zunaro::cash_card_parts {

using cash_cards::Icon;
using cash_cards::Tone;
using cash_cards::toneColor;

TillDialog::TillDialog(QWidget* parent) : KitDialog(parent) {
  setBarrierDismissible(false);
}

void TillDialog::keyPressEvent(QKeyEvent* event) {
  // Not QDialog's reject: the content decides, as its own button would.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    if (onBack_) onBack_();
    return;
  }
  KitDialog::keyPressEvent(event);
}

TillDialog* tillDialog(QWidget* window, const QString& name, int minWidth, int maxWidth) {
  auto* dialog = new TillDialog(window);
  dialog->setObjectName(name);
  dialog->card()->setMinimumWidth(minWidth);
  dialog->card()->setMaximumWidth(maxWidth);
  return dialog;
}

std::function<void()> rejectTillDialog(KitDialog* dialog) {
  QPointer<KitDialog> guard(dialog);
  return [guard] {
    if (guard) guard->done(QDialog::Rejected);
  };
}

void showTillDialog(TillDialog* dialog, QWidget* content, std::function<void()> onBack) {
  dialog->setOnBack(std::move(onBack));
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  fireAndForget(DialogService::instance().show(dialog));
}

QString iconName(Icon icon) {
  switch (icon) {
    case Icon::Wallet:
      return QStringLiteral("wallet");
    case Icon::Money:
      return QStringLiteral("payments");
    case Icon::Bank:
      return QStringLiteral("account_balance");
    case Icon::Payments:
      return QStringLiteral("receipt");
    case Icon::TrendUp:
      return QStringLiteral("trending_up");
    case Icon::TrendDown:
      return QStringLiteral("trending_down");
    case Icon::ArrowIn:
      return QStringLiteral("south");
    case Icon::ArrowOut:
      return QStringLiteral("north");
    case Icon::Credit:
      return QStringLiteral("money_off");
    case Icon::Prepaid:
      return QStringLiteral("prepaid");
    case Icon::PrepaidReturn:
      return QStringLiteral("undo");
    case Icon::Globe:
      return QStringLiteral("language");
    case Icon::Card:
      return QStringLiteral("payment");
    case Icon::Receipt:
      return QStringLiteral("receipt");
    case Icon::Box:
      return QStringLiteral("inventory");
    case Icon::CheckCircle:
      return QStringLiteral("check_circle");
  }
  return {};
}

QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("kitIcon"));
  label->setProperty("kitIcon", name);
  label->setFixedSize(size, size);
  label->setAlignment(Qt::AlignCenter);
  label->setPixmap(
      KitPainting::tinted(KitPainting::icon(name), size, color, label->devicePixelRatioF()));
  return label;
}

QLabel* iconBadge(Icon icon, const QColor& color, int size) {
  auto* badge = new QLabel;
  badge->setObjectName(QStringLiteral("iconBadge"));
  badge->setProperty("kitIcon", iconName(icon));
  badge->setAlignment(Qt::AlignCenter);
  badge->setFixedSize(size, size);
  QColor tint = color;
  tint.setAlphaF(0.14);
  badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                           .arg(tint.name(QColor::HexArgb))
                           .arg(size / 4));
  // The symbol takes about 60 % of the square, as the glyphs did.
  badge->setPixmap(KitPainting::tinted(KitPainting::icon(iconName(icon)), std::round(size * 0.6),
                                       color, badge->devicePixelRatioF()));
  return badge;
}

QLabel* text(const QString& value, double size, int weight, const QColor& color) {
  auto* label = new QLabel(value);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; }")
                           .arg(color.name())
                           .arg(size)
                           .arg(weight));
  return label;
}

QString money(double amount) {
  return CurrencyInputMask::formatDouble(amount);
}

QVBoxLayout* whiteCard(QFrame* frame, const QString& name, const QMargins& margins, int spacing) {
  frame->setObjectName(name);
  frame->setStyleSheet(
      QStringLiteral("#%1 { background: white; border: 1px solid #ECECEC; border-radius: 14px; }")
          .arg(name));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(margins);
  column->setSpacing(spacing);
  return column;
}

SectionCard::SectionCard(cash_cards::Icon icon, const QString& title, QWidget* parent)
    : QFrame(parent) {
  QVBoxLayout* column =
      whiteCard(this, QStringLiteral("_SectionCard"), QMargins(18, 16, 18, 16), 12);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(iconBadge(icon, cash_cards::toneColor(cash_cards::Tone::Dark), 28));
  QLabel* heading = text(title, 15, 700);
  heading->setObjectName(QStringLiteral("sectionTitle"));
  head->addWidget(heading, 1);
  column->addLayout(head);
  content_ = new QVBoxLayout;
  content_->setSpacing(0);
  column->addLayout(content_);
}

PalePage palePage(QWidget* page, const ToolbarAppOptions& bar) {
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
  options.hint =
      Translations::tr("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
  options.textInputAction = InputApp::TextInputAction::next;
  auto mask = std::make_shared<CurrencyInputMask>();
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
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
  centre->addWidget(column, 100);
  centre->addStretch(1);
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

LoadPages loadPages(const SimpleSkeletonOptions& skeleton, std::function<void()> retry,
                    QWidget* parent) {
  LoadPages made;
  made.stack = new QStackedWidget(parent);
  made.skeleton = new SimpleSkeleton(skeleton, made.stack);
  made.stack->addWidget(made.skeleton);
  made.error = new ErrorPage(loadErrorOptions(std::move(retry)), made.stack);
  made.stack->addWidget(made.error);
  return made;
}

}  // namespace zunaro::cash_card_parts
