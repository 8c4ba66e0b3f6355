/*
 * Shows the Pix code of one amount, or the reason there is none. The constructor decides once,
 * from the company's data and the amount, between a payload with its matrix and a message key,
 * then lays out that result. PixQrView paints the kept matrix again at the side the window's width
 * gives, so resizing never touches the payload. The page only signals that it wants to close; the
 * dialog made by open() acts on it.
 */
#include "widgets/payments/show_pix_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

#include "pix/pix_generator.h"
#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"

namespace zunaro {
namespace {

constexpr int kPixQrMargin = 10;

// The code, drawn at the side its window's width asks for; it follows the
// window's resizes once shown.
class PixQrView : public QWidget {
 public:
  PixQrView(PixQrMatrix matrix, QWidget* parent) : QWidget(parent), matrix_(std::move(matrix)) {
    setObjectName(QStringLiteral("pixQrCode"));
    resizeToWindow();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, renderPixQr(matrix_, width(), kPixQrMargin));
  }
  // The window can differ from the one seen at construction, as the page may have been put in
  // another parent since. The filter therefore moves to the current window here, and the side is
  // worked out again from its width.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (watched_ != window()) {
      if (watched_) watched_->removeEventFilter(this);
      watched_ = window();
      watched_->installEventFilter(this);
    }
    resizeToWindow();
  }
  // Only looks at the resize and passes the event on, so the window still handles it itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == watched_ && event->type() == QEvent::Resize) resizeToWindow();
    return QWidget::eventFilter(watched, event);
  }

 private:
  // With no window but itself the view assumes a width of 800, which gives a side of 300. An
  // unchanged side is left alone, so most steps of a wide window's resize cause no new layout.
  void resizeToWindow() {
    const QWidget* top = window();
    const int side = ShowPixWidget::qrSide(top && top != this ? top->width() : 800);
    if (side != width() || side != height()) setFixedSize(side, side);
  }

  PixQrMatrix matrix_;
  QPointer<QWidget> watched_;
};

// Plain text keeps any markup characters in a translation as they are written.
QLabel* pixText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:#232323;font-size:15px;"));
  return label;
}

}  // namespace

// Copies the values out, so an open page does not depend on the provider or follow later changes
// to the user.
PixCompany PixCompany::fromAuth(const AuthProvider& auth) {
  const User& user = auth.user();
  PixCompany company;
  company.pixKey = user.company.configuration.pixKey;
  company.name = user.company.name;
  company.city = user.company.city;
  company.cep = user.company.cep;
  company.companyId = user.companyId;
  return company;
}

// Up to a width of 600 the side is 60% of it, cut to a whole pixel: 401 gives 240. Wider windows
// get a fixed 300.
int ShowPixWidget::qrSide(int windowWidth) {
  return windowWidth > 600 ? 300 : int(windowWidth * 0.6);
}

ShowPixWidget::ShowPixWidget(Order order, double amount, PixCompany company, Clock clock,
                             QWidget* parent)
    : QWidget(parent), order_(std::move(order)), amount_(amount) {
  setObjectName(QStringLiteral("showPixWidget"));
  bool errorIcon = false;
  // The first check that fails picks the message: a company with neither name nor city is told
  // about the name. On leaving this block either matrix_ is set or messageKey_ is filled, not
  // both; the layout below and the accessors rely on that.
  try {
    // A missing key and one of blanks only both end up empty here and get the same instructions.
    const QString key = company.pixKey.value_or(QString()).trimmed();
    const QString name = company.name.trimmed();
    const QString city = company.city.trimmed();
    if (key.isEmpty()) {
      messageKey_ = QStringLiteral("instrucoes_chave_pix");
    } else if (!PixGenerator::keyFits(key)) {
      // A key stored longer than a code can hold gives no code: the key's
      // own error says why, as the settings page says it.
      messageKey_ = QStringLiteral("chave_pix_muito_longa");
      errorIcon = true;
    } else if (name.isEmpty()) {
      messageKey_ = QStringLiteral("nome_empresa_nao_configurado");
      errorIcon = true;
    } else if (city.isEmpty()) {
      messageKey_ = QStringLiteral("cidade_empresa_nao_configurada");
      errorIcon = true;
    } else if (!PixGenerator::amountFits(amount_)) {
      // Field 54 cannot carry it: a code with a cut amount would charge
      // something else.
      messageKey_ = QStringLiteral("valor_pix_muito_alto");
      errorIcon = true;
    } else {
      // The company id followed by the milliseconds since the epoch: id 12 at 1700000000000 gives
      // "121700000000000".
      const QString reference =
          QString::number(company.companyId) + QString::number(nowFrom(clock).toMSecsSinceEpoch());
      payload_ = PixGenerator::generate(city, name, key, company.cep, reference, amount_);
      matrix_ = encodePixQr(payload_);
      // A payload that could not be drawn is dropped, as payload() must be empty when no code is
      // shown.
      if (!matrix_) {
        payload_.clear();
        messageKey_ = QStringLiteral("instrucoes_chave_pix");
      }
    }
  } catch (const std::exception&) {
    // The payload may already be set when a later step throws, so everything goes back to the
    // state without a code.
    payload_.clear();
    matrix_.reset();
    errorIcon = false;
    messageKey_ = QStringLiteral("instrucoes_chave_pix");
  }

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(16);
  auto* header = new QHBoxLayout();
  QLabel* instructions =
      pixText(Translations::tr(QStringLiteral("instrucoes_pagamento_qrcode")), content);
  // Replaces the whole style pixText() set, so the colour has to be repeated.
  instructions->setStyleSheet(QStringLiteral("color:#232323;font-size:16px;font-weight:600;"));
  header->addWidget(instructions, 1);
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr(QStringLiteral("fechar"));
  close.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* closeButton = new KitIconButton(close, content);
  closeButton->setObjectName(QStringLiteral("closePix"));
  header->addWidget(closeButton, 0, Qt::AlignTop);
  column->addLayout(header);

  if (matrix_) {
    column->addWidget(new PixQrView(*matrix_, content), 0, Qt::AlignHCenter);
  } else {
    auto* row = new QHBoxLayout();
    if (errorIcon) {
      auto* icon = new QLabel(content);
      icon->setObjectName(QStringLiteral("pixErrorIcon"));
      icon->setPixmap(kitIcon(KitIcon::ErrorFilled, QColor(0xFFF57C00), 28).pixmap(28, 28));
      row->addWidget(icon, 0, Qt::AlignTop);
    }
    QLabel* message = pixText(Translations::tr(messageKey_), content);
    message->setObjectName(QStringLiteral("pixMessage"));
    row->addWidget(message, 1);
    column->addLayout(row);
  }
  // Takes up the spare height, keeping the header and the code at the top.
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll);
}

// The dialog deletes itself on closing, so the returned pointer must not be used after that. A
// null context gives a dialog without a parent.
KitDialog* ShowPixWidget::open(QWidget* context, const Order& order, double amount,
                               PixCompany company) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("showPixDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QFrame* card = dialog->card();
  card->setMinimumWidth(380);
  card->setMaximumWidth(440);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* pix = new ShowPixWidget(order, amount, std::move(company), {}, card);
  pix->setMinimumHeight(420);
  layout->addWidget(pix);
  connect(pix, &ShowPixWidget::closeRequested, dialog, &QDialog::reject);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
