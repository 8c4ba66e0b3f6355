#include "widgets/kit/modal_maintenance.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/named_frame.h"

namespace zunaro {
namespace {

constexpr int kMaintenanceMaxWidth = 600;
constexpr int kMaintenancePadding = 30;
// The dialog's own margins around the card (room for its shadow).
constexpr int kMaintenanceOuterRoom = 24;
constexpr QRgb kMaintenanceTextColour = 0xFF232323;
constexpr QRgb kMaintenanceSignColour = 0xFFF57C00;

QLabel* maintenanceLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // Server text: never rich text, never a link.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QLabel* maintenanceIcon(KitIcon icon, QRgb colour, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(kitIcon(icon, QColor::fromRgba(colour), size).pixmap(size, size));
  label->setFixedSize(size, size);
  return label;
}

}  // namespace

ModalMaintenance::ModalMaintenance(const MaintenanceInfo& data, QWidget* parent)
    : KitDialog(parent) {
  setObjectName(QStringLiteral("modalMaintenance"));
  setBarrierDismissible(true);
  card()->setMaximumWidth(kMaintenanceMaxWidth);
  auto* cardLayout = new QVBoxLayout(card());
  cardLayout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(card());
  scroll_->setObjectName(QStringLiteral("scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                     "{ background: transparent; }"));
  cardLayout->addWidget(scroll_);

  body_ = new QWidget();
  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(kMaintenancePadding, kMaintenancePadding - 6, kMaintenancePadding - 10,
                             kMaintenancePadding);
  layout->setSpacing(20);

  // Heading: the title centred over the whole width, the close button at the
  // right; a spacer of the button's width on the left keeps the centre true.
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  auto* close = new QToolButton(body_);
  close->setObjectName(QStringLiteral("close"));
  close->setIcon(kitIcon(KitIcon::Close, QColor::fromRgba(kMaintenanceTextColour), 22));
  close->setIconSize(QSize(22, 22));
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setToolTip(QStringLiteral("Fechar"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  top->addSpacing(close->sizeHint().width());
  QLabel* title = maintenanceLabel(
      QStringLiteral("title"),
      data.title.isEmpty() ? Translations::tr(QStringLiteral("sistema_em_manutencao")) : data.title,
      body_);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20pt; color: #232323;"));
  top->addWidget(title, 1);
  top->addWidget(close, 0, Qt::AlignTop);
  layout->addLayout(top);

  QLabel* sign = maintenanceIcon(KitIcon::Construction, kMaintenanceSignColour, 80, body_);
  sign->setObjectName(QStringLiteral("sign"));
  layout->addWidget(sign, 0, Qt::AlignHCenter);

  QLabel* description = maintenanceLabel(
      QStringLiteral("description"),
      data.description.isEmpty() ? Translations::tr(QStringLiteral("mensagem_manutencao_padrao"))
                                 : data.description,
      body_);
  description->setStyleSheet(QStringLiteral("font-size: 12pt; color: #424242;"));
  layout->addWidget(description);

  if (const std::optional<QString> end = data.formattedEndTime()) {
    QFrame* box = kit::namedFrame(
        QStringLiteral("endTimeBox"),
        QStringLiteral("background: #FFF3E0; border: 1px solid #FFCC80; border-radius: 10px;"),
        body_);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addStretch(1);
    row->addWidget(maintenanceIcon(KitIcon::Clock, kMaintenanceSignColour, 22, box));
    QLabel* text = maintenanceLabel(
        QStringLiteral("endTime"),
        Translations::tr(QStringLiteral("previsao_retorno")) + QStringLiteral(": ") + *end, box);
    text->setWordWrap(false);
    text->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 600; color: #E65100;"));
    row->addWidget(text);
    row->addStretch(1);
    layout->addWidget(box);
  }
  QLabel* wait = maintenanceLabel(QStringLiteral("waitText"),
                                  QStringLiteral("Por favor, aguarde e tente novamente em alguns "
                                                 "instantes."),
                                  body_);
  wait->setStyleSheet(QStringLiteral("font-size: 10pt; font-style: italic; color: #757575;"));
  layout->addWidget(wait);
  scroll_->setWidget(body_);
  fitToWindow();
}

bool ModalMaintenance::eventFilter(QObject* watched, QEvent* event) {
  // Fitted before the base class follows the window's new size, so the
  // content's minimum never holds the dialog larger than the window.
  if (event->type() == QEvent::Resize && parentWidget() && watched == parentWidget()->window()) {
    fitToWindow();
  }
  return KitDialog::eventFilter(watched, event);
}

// The card takes the body's whole height while the window has room for it,
// and scrolls the body once the window is shorter.
void ModalMaintenance::fitToWindow() {
  // Measured on the window under the dialog: the dialog's own size follows
  // its content and would never shrink.
  const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  const QSize room = window ? window->size() : QSize(kMaintenanceMaxWidth, 0);
  const int cardWidth = qBound(280, room.width() - 2 * kMaintenanceOuterRoom, kMaintenanceMaxWidth);
  card()->setFixedWidth(cardWidth);
  const int bodyHeight = body_->layout()->hasHeightForWidth()
                             ? body_->layout()->totalHeightForWidth(cardWidth)
                             : body_->sizeHint().height();
  const int available = room.height() > 0 ? room.height() - 2 * kMaintenanceOuterRoom : bodyHeight;
  scroll_->setFixedHeight(qMax(120, qMin(bodyHeight, available)));
  // The new minimum counts at once, before the dialog takes the window's size.
  card()->layout()->activate();
  layout()->activate();
}

void ModalMaintenance::setVisible(bool visible) {
  if (visible) fitToWindow();
  KitDialog::setVisible(visible);
}

}  // namespace zunaro
