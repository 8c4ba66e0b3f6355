/*
 * Builds the two explanatory dialogs of the delivery page from translated texts and a few small
 * painted widgets. Both openers take a dialog from newDialog(), fill its card with a column from
 * top to bottom, open it and return it. The dialogs read no settings and report no choice; their
 * buttons just close them. A dialog deletes itself on closing, so a caller must not use the
 * returned pointer after that.
 */
#include "widgets/settings/settings_delivery_dialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <optional>

#include "translations/translations.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// Returns a text without a parent. The callers here set the parent themselves, which matters most
// for texts placed in a layout that has not been attached to a widget yet.
KitText* dialogText(const QString& text, double size, int weight, QRgb color,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  KitText::Options options;
  options.style.size = size;
  options.style.weight = weight;
  options.style.color = QColor::fromRgba(color);
  options.align = align;
  return new KitText(text, options);
}

// A round tinted badge with a drawn sign in it.
class DialogBadge : public QWidget {
 public:
  DialogBadge(KitIcon icon, QColor tint, QColor ink, bool crossed, QWidget* parent)
      : QWidget(parent), icon_(icon), tint_(tint), ink_(ink), crossed_(crossed) {
    setFixedSize(64, 64);
  }
  // The sign in a colour of the brand, read when it paints.
  DialogBadge(KitIcon icon, QColor tint, KitThemeColor ink, QWidget* parent)
      : QWidget(parent), icon_(icon), tint_(tint), themeInk_(ink), crossed_(false) {
    // ink_ stays unset in this form; paintEvent() does not read it while themeInk_ holds a value.
    setFixedSize(64, 64);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint_);
    painter.drawEllipse(QRectF(rect()));
    const QRectF sign(18, 18, 28, 28);
    // The theme colour is looked up on each paint instead of being stored as a QColor, so a
    // changed brand colour appears at the next repaint.
    const QColor ink = themeInk_ ? themeInk_->current() : ink_;
    if (icon_ != KitIcon::None) paintKitIcon(painter, icon_, sign, ink);
    // The stroke runs from corner to corner of the sign area, two pixels in from each end: from
    // (20, 20) to (44, 44). It is drawn after the icon and so lies over it, and with KitIcon::None
    // it is the whole sign.
    if (crossed_) {
      painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(sign.topLeft() + QPointF(2, 2), sign.bottomRight() - QPointF(2, 2));
    }
  }

 private:
  KitIcon icon_;
  QColor tint_;
  QColor ink_;
  std::optional<KitThemeColor> themeInk_;
  bool crossed_;
};

// A rounded tinted panel for the example's parts.
class DialogPanel : public QWidget {
 public:
  // The panel paints just its background. Contents come from a layout the caller puts on it, or it
  // stays empty, as the grab handle of the delivery time dialog does.
  DialogPanel(QColor tint, QWidget* parent) : QWidget(parent), tint_(tint) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint_);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }

 private:
  QColor tint_;
};

// Makes an empty dialog over the top-level window that holds `context`; a null context gives a
// dialog without a parent. Only the width of the card is fixed, so its height can follow the
// contents. The caller fills card() and then calls open().
KitDialog* newDialog(QWidget* context, const char* name, bool barrierDismissible, int width) {
  auto* dialog = new KitDialog(context != nullptr ? context->window() : nullptr);
  dialog->setObjectName(QString::fromLatin1(name));
  // Qt carries out this deletion through deleteLater(), so a button inside the dialog can close it
  // from its own handler and still return normally.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(barrierDismissible);
  // Blocks input to the parent window while the dialog is open, but leaves unrelated windows of
  // the program usable.
  dialog->setWindowModality(Qt::WindowModal);
  dialog->card()->setFixedWidth(width);
  return dialog;
}

// A tinted row with a badge on the left and the translated text of `key` taking the remaining
// width. The badge is aligned to the top, so it stays beside the first lines when the text wraps.
QWidget* infoCard(KitIcon icon, const char* key, QWidget* parent) {
  auto* card = new DialogPanel(QColor::fromRgba(0xFFF1F5FB), parent);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* badge = new DialogBadge(icon, QColor::fromRgba(0xFFDCE7F7), KitThemeColor::primary(), card);
  badge->setFixedSize(36, 36);
  row->addWidget(badge, 0, Qt::AlignTop);
  KitText* text = dialogText(Translations::tr(key), 14, 400, 0xFF333333);
  text->setParent(card);
  row->addWidget(text, 1);
  return card;
}

// The returned layout has no owner until the caller adds it to another one. The texts are
// therefore parented to `parent` here, which should be the widget that the layout ends up in.
QHBoxLayout* exampleLine(const char* label, const QString& value, QWidget* parent) {
  auto* row = new QHBoxLayout;
  KitText* left = dialogText(Translations::tr(label), 14, 400, 0xFF333333);
  left->setParent(parent);
  row->addWidget(left, 1);
  KitText* right = dialogText(value, 14, 700, 0xFF232323, Qt::AlignRight | Qt::AlignVCenter);
  right->setParent(parent);
  row->addWidget(right);
  return row;
}

}  // namespace

// Tapping outside does not close this dialog, so the user has to answer the warning with the
// button.
KitDialog* openAutoAcceptWarningModal(QWidget* context) {
  KitDialog* dialog = newDialog(context, "autoAcceptWarningModal", false, 420);
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(14);
  // No icon is given, so the badge shows just the slash on its tinted circle.
  column->addWidget(new DialogBadge(KitIcon::None, QColor::fromRgba(0xFFFFF1E0),
                                    QColor::fromRgba(0xFFE08A00), true, dialog->card()),
                    0, Qt::AlignHCenter);
  KitText* title = dialogText(Translations::tr("aceitacao_automatica_ativada_titulo"), 18, 700,
                              0xFF232323, Qt::AlignCenter);
  title->setParent(dialog->card());
  column->addWidget(title);
  KitText* text = dialogText(Translations::tr("aviso_aceitar_pedidos_automatico_sem_notificacao"),
                             15, 400, 0xFF444444, Qt::AlignCenter);
  text->setParent(dialog->card());
  column->addWidget(text);
  ButtonApp::Options ok;
  ok.text = Translations::tr("entendido");
  ok.height = 44;
  // Capturing the raw pointer works because the button is a child of the dialog's card and goes
  // away together with the dialog.
  ok.onPressed = [dialog] { dialog->close(); };
  auto* button = new ButtonApp(ok, dialog->card());
  button->setObjectName(QStringLiteral("entendido"));
  column->addWidget(button);
  dialog->open();
  return dialog;
}

// The card is laid out as a handle and close button, a badge and title, two information rows, and
// then the worked example in a panel of its own.
KitDialog* openModalDeliveryTime(QWidget* context) {
  KitDialog* dialog = newDialog(context, "modalDeliveryTime", true, 480);
  QWidget* card = dialog->card();
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 10, 24, 24);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  auto* handle = new DialogPanel(QColor::fromRgba(0xFFD0D0D0), card);
  handle->setFixedSize(40, 5);
  // Equal stretches on both sides centre the handle in the space to the left of the close button.
  top->addStretch(1);
  top->addWidget(handle, 0, Qt::AlignTop);
  top->addStretch(1);
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.size = 22;
  close.onPressed = [dialog] { dialog->close(); };
  auto* closer = new KitIconButton(close, card);
  closer->setObjectName(QStringLiteral("closeDeliveryTime"));
  top->addWidget(closer);
  column->addLayout(top);
  auto* badge =
      new DialogBadge(KitIcon::Clock, QColor::fromRgba(0xFFDCE7F7), KitThemeColor::primary(), card);
  badge->setObjectName(QStringLiteral("deliveryTimeBadge"));
  column->addWidget(badge, 0, Qt::AlignHCenter);
  KitText* title = dialogText(Translations::tr("como_funciona_tempo_estimado"), 18, 700, 0xFF232323,
                              Qt::AlignCenter);
  title->setParent(card);
  column->addWidget(title);
  column->addWidget(infoCard(KitIcon::Search, "info_exibida_cliente_cardapio", card));
  column->addWidget(infoCard(KitIcon::Bolt, "deseja_ocultar_tempo_estimado", card));

  auto* example = new DialogPanel(QColor::fromRgba(0xFFF6F6F6), card);
  example->setObjectName(QStringLiteral("deliveryTimeExample"));
  auto* lines = new QVBoxLayout(example);
  lines->setContentsMargins(16, 14, 16, 14);
  lines->setSpacing(8);
  KitText* heading = dialogText(Translations::tr("exemplo_pratico"), 15, 700, 0xFF232323);
  heading->setParent(example);
  lines->addWidget(heading);
  // The example is fixed text: 20 minutes at least, 5 minutes of preparation and 3 pending orders.
  // Nothing is computed from these values. The formula and the result below are separate
  // translations, so changing a number here means changing those texts in each language too.
  lines->addLayout(exampleLine("tempo_minimo", QStringLiteral("20 min"), example));
  lines->addLayout(exampleLine("tempo_preparo", QStringLiteral("5 min"), example));
  lines->addLayout(exampleLine("pedidos_pendentes", QStringLiteral("3"), example));
  lines->addWidget(new AppDivider(example));
  KitText* calculation = dialogText(Translations::tr("calculo"), 14, 600, 0xFF333333);
  calculation->setParent(example);
  lines->addWidget(calculation);
  KitText* formula = dialogText(Translations::tr("exemplo_calculo_tempo"), 14, 400, 0xFF232323);
  formula->setParent(example);
  // Starts from a copy of the text's own font, so size and weight are kept and just the family
  // changes. The generic family and the style hint give a fixed-width fallback where DejaVu Sans
  // Mono is not installed.
  QFont monospace = formula->font();
  monospace.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
  monospace.setStyleHint(QFont::Monospace);
  formula->setFont(monospace);
  formula->setObjectName(QStringLiteral("exemploCalculoTempo"));
  lines->addWidget(formula);
  KitText* shown = dialogText(Translations::tr("resultado_exibido_cliente"), 14, 600, 0xFF333333);
  shown->setParent(example);
  lines->addWidget(shown);
  KitText* result = dialogText(Translations::tr("exemplo_resultado_tempo"), 22, 800, 0xFF232323);
  result->setParent(example);
  lines->addWidget(result);
  column->addWidget(example);
  // Opened last, once the whole column is in place, so the dialog first appears with its full
  // contents.
  dialog->open();
  return dialog;
}

}  // namespace zunaro
