/*
 * Builds a help panel from plain Qt layouts and opens it in a dialog. The helpers produce labels,
 * icons and numbered rows, and the constructor stacks them into a header, three steps and a tinted
 * hint. Opening creates the dialog first, puts the panel in its card with a callback that rejects
 * the dialog, and then starts the showing coroutine without waiting for it. Texts are translated
 * once, while the panel is being built.
 */
#include "widgets/order_view/no_items_tutorial_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

QLabel* tutorialLabel(const QString& text, double size, int weight, QWidget* parent,
                      bool italic = false) {
  auto* label = new QLabel(text, parent);
  // The format is fixed to plain text because QLabel otherwise guesses, and a text that looks like
  // markup would be rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = kit::font(size, weight);
  font.setItalic(italic);
  label->setFont(font);
  return label;
}

// The pixmap is tinted once, for the colour and the parent's pixel ratio at the time of the call;
// the label is then fixed to the icon's size so layouts cannot stretch it.
QLabel* tutorialIcon(const char* name, int size, const QColor& color, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(KitPainting::tinted(KitPainting::icon(QString::fromUtf8(name)), size, color,
                                      parent->devicePixelRatioF()));
  icon->setFixedSize(size, size);
  return icon;
}

// A disc with the step's number.
class StepNumber : public QWidget {
 public:
  StepNumber(int number, QWidget* parent) : QWidget(parent), number_(number) {
    setFixedSize(26, 26);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(KitTheme::current().primary);
    painter.drawEllipse(rect());
    painter.setPen(Qt::white);
    painter.setFont(kit::font(13, 700));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
  }

 private:
  int number_;
};

QWidget* tutorialStep(int number, const char* icon, const char* key, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(10);
  layout->addWidget(new StepNumber(number, row));
  layout->addWidget(tutorialIcon(icon, 20, kit::kText, row));
  // Of the three parts this one has the stretch, so the text takes the width left beside the disc
  // and the icon and wraps inside it.
  layout->addWidget(tutorialLabel(Translations::tr(QString::fromUtf8(key)), 14, 400, row), 1);
  return row;
}

}  // namespace

NoItemsTutorialWidget::NoItemsTutorialWidget(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("noItemsTutorial"));
  setMaximumWidth(500);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 16, 20);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  auto* badge = new QWidget(this);
  badge->setFixedSize(40, 40);
  badge->setObjectName(QStringLiteral("tutorialBadge"));
  // The colour token is not Qt style sheet syntax, so this sheet has to go through KitTheme rather
  // than the widget's own setStyleSheet.
  KitTheme::setStyleSheet(badge, QStringLiteral("background: @primary/31; border-radius: 10px;"));
  auto* badgeLayout = new QHBoxLayout(badge);
  // Margins of 8 on both sides leave 40 - 16 = 24, just the size of the icon.
  badgeLayout->setContentsMargins(8, 8, 8, 8);
  badgeLayout->addWidget(
      kitIconLabel(QStringLiteral("help_outline"), 24, KitThemeColor::primary(), badge));
  header->addWidget(badge, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(
      tutorialLabel(Translations::tr("nenhum_item_pendente_envio_preparo"), 16, 700, this));
  titles->addWidget(
      tutorialLabel(Translations::tr("tutorial_configurar_itens_para_preparo"), 13, 400, this));
  header->addLayout(titles, 1);
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr("fechar");
  close.onPressed = std::move(onClose);
  auto* closeButton = new KitIconButton(close, this);
  closeButton->setObjectName(QStringLiteral("tutorialClose"));
  header->addWidget(closeButton, 0, Qt::AlignTop);
  column->addLayout(header);

  column->addWidget(tutorialStep(1, "fast_food", "passo_acessar_cadastro_produtos", this));
  column->addWidget(tutorialStep(2, "edit", "passo_clicar_editar", this));
  column->addWidget(tutorialStep(3, "print", "passo_selecionar_local_impressao_preparo", this));

  auto* hint = new QWidget(this);
  hint->setObjectName(QStringLiteral("tutorialHint"));
  // The object name selector keeps the background and the radius to this box; a sheet without a
  // selector would also apply to the icon and label inside.
  hint->setStyleSheet(QStringLiteral("#tutorialHint { background: #FFF8E1; border-radius: 8px; }"));
  auto* hintLayout = new QHBoxLayout(hint);
  hintLayout->setContentsMargins(12, 10, 12, 10);
  hintLayout->setSpacing(10);
  hintLayout->addWidget(tutorialIcon("bolt", 20, QColor::fromRgba(0xFFFF8F00), hint), 0,
                        Qt::AlignTop);
  hintLayout->addWidget(tutorialLabel(Translations::tr("apenas_itens_com_local_enviados_preparo"),
                                      13, 400, hint, true),
                        1);
  column->addWidget(hint);
}

void NoItemsTutorialWidget::open(QWidget* context) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("noItemsTutorialDialog"));
  dialog->setBarrierDismissible(true);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  // Turns null when the dialog is destroyed, so a late call of the close callback does nothing
  // instead of touching a dead object.
  QPointer<KitDialog> guard(dialog);
  layout->addWidget(new NoItemsTutorialWidget(
      [guard] {
        if (guard) guard->reject();
      },
      dialog->card()));
  // The dialog is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures would live in the temporary lambda, which is gone once this statement
  // ends even if the coroutine is still suspended.
  fireAndForget([](QDialog* shown) -> QCoro::Task<void> {
    co_await DialogService::instance().show(shown);
  }(dialog));
}

}  // namespace zunaro
