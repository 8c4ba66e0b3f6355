#include "pages/dashboard/dashboard_sheets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

// A sheet body of one or more lines of text.
void fill(QWidget* body, const QStringList& lines) {
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  for (const QString& text : lines) {
    auto* label = new QLabel(text, body);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(KitPainting::font(15));
    column->addWidget(label);
  }
}

QString sheetText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

}  // namespace

WasLoggedModalWidget::WasLoggedModalWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WasLoggedModalWidget"));
  fill(this, {sheetText("sua_conta_foi_conectada_outro_dispositivo")});
}

NotificationSettingsModalWidget::NotificationSettingsModalWidget(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("NotificationSettingsModalWidget"));
  fill(this, {sheetText("som_da_notificacao")});
}

LegendItem::LegendItem(const QColor& color, const QString& title, const QString& description,
                       QWidget* parent)
    : QWidget(parent), color_(color) {
  setObjectName(QStringLiteral("LegendItem"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* square = new QFrame(this);
  square->setObjectName(QStringLiteral("legendColor"));
  square->setFixedSize(22, 22);
  square->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(color.name()));
  row->addWidget(square, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(title, this);
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(KitPainting::font(15, 600));
  title_->setStyleSheet(QStringLiteral("color: #232323;"));
  description_ = new QLabel(description, this);
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  description_->setFont(KitPainting::font(13.5));
  description_->setStyleSheet(QStringLiteral("color: #717171;"));
  texts->addWidget(title_);
  texts->addWidget(description_);
  row->addLayout(texts, 1);
}

QString LegendItem::title() const {
  return title_->text();
}

QString LegendItem::description() const {
  return description_->text();
}

OrderSubtitleModal::OrderSubtitleModal(bool notifyUndeliveredOrders, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("OrderSubtitleModal"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(20);
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: #E6E6E6;"));
  column->addWidget(divider);
  const auto add = [this, column](QRgb color, const char* title, const char* description) {
    auto* item =
        new LegendItem(QColor::fromRgba(color), sheetText(title), sheetText(description), this);
    rows_ << item;
    column->addWidget(item);
  };
  add(0xFF5083C6, "mesa_vazia", "mesa_vazia_descricao");
  add(0xFFFF697A, "pedido_sem_produtos_adicionados", "pedido_sem_produtos_adicionados_descricao");
  if (notifyUndeliveredOrders) {
    add(0xFFFFAE71, "pendencia_de_entrega", "pendencia_de_entrega_descricao");
    add(0xFF50C6B1, "pedido_com_produtos_ja_entregues",
        "pedido_com_produtos_ja_entregues_descricao");
  } else {
    add(0xFF50C6B1, "pedido_realizado", "pedido_realizado_descricao");
  }
  column->addStretch(1);
}

BottomSheetDialog* OrderSubtitleModal::show(const AuthProvider* auth, QWidget* context) {
  const bool notify = auth && auth->user().company.configuration.notifyUndeliveredOrders;
  BottomSheetOptions options;
  options.icon = KitIcon::None;
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      new OrderSubtitleModal(notify), context, sheetText("legenda"), options);
  return sheet;
}

}  // namespace zunaro
