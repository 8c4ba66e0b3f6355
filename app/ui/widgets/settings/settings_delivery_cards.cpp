#include "widgets/settings/settings_delivery_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

#include "provider/auth_provider.h"
#include "provider/settings_screen_provider.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/pressable.h"
#include "widgets/kit/switch_app.h"
#include "widgets/settings/settings_page_parts.h"

// The delivery settings' address and fee cards.

namespace zunaro {
namespace {

namespace page = settings_page;

using Row = SettingsDeliveryWidget::Row;

constexpr int kNoFeeMessageMax = 300;

// A tappable tile: icon, title, a line and a forward arrow.
class DeliveryTile : public Pressable<QWidget> {
 public:
  DeliveryTile(const QString& title, const QString& line, std::function<void()> onTap,
               QWidget* parent)
      : Pressable<QWidget>(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(52, 10, 40, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppTextStyle::NormalText bold;
    bold.size = 15;
    bold.weight = 600;
    KitText* top = AppTextStyle::normalText(title, bold);
    top->setParent(this);
    texts->addWidget(top);
    AppTextStyle::NormalText plain;
    plain.size = 13;
    plain.color = QColor::fromRgba(0xFF5A5A5A);
    KitText* bottom = AppTextStyle::normalText(line, plain);
    bottom->setParent(this);
    texts->addWidget(bottom);
    row->addLayout(texts, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0xFFE0E0E0), 1));
    painter.setBrush(QColor::fromRgba(0xFFF7F7F7));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QColor ink = QColor::fromRgba(0xFF4A4A4A);
    paintKitIcon(painter, KitIcon::Buildings, QRectF(14, height() / 2.0 - 12, 24, 24), ink);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double x = width() - 22;
    const double y = height() / 2.0;
    painter.drawPolyline(
        QPolygonF({QPointF(x - 4, y - 7), QPointF(x + 3, y), QPointF(x - 4, y + 7)}));
  }
  void tap() override {
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace
void SettingsDeliveryWidget::addAddressCard(QVBoxLayout* body, QWidget* parent) {
  SettingsScreenProvider* holder = &settings_;
  page::fieldHeading(body, page::trKey("mensagem_aviso_cliente"), QString(), parent,
                     [holder] { holder->showHelp("mensagem_aviso_cliente_descricao"); });
  InputApp* notice =
      addField(int(SettingsText::addressRegisterMessage), body, parent, kNoticeMax, 3, 4);
  InputApp::Options options = notice->options();
  options.hint = page::trKey("mensagem_aviso_cliente_hint");
  notice->setOptions(options);
  notice->setObjectName(QStringLiteral("addressNoticeField"));
  AppTextStyle::NormalText counter;
  counter.size = 13;
  counter.textAlign = Qt::AlignRight;
  counter_ = AppTextStyle::normalText(QStringLiteral("0/250"), counter);
  counter_->setParent(parent);
  counter_->setObjectName(QStringLiteral("noticeCounter"));
  body->addWidget(counter_);
  addRows("cardAddressRegistration", body, parent);
  cepWarning_ = new page::NoteBox(page::trKey("aviso_desativar_cep_com_bairro"), page::kNoteRed,
                                  parent, true);
  cepWarning_->setObjectName(QStringLiteral("cepWarning"));
  body->addWidget(cepWarning_);
}

void SettingsDeliveryWidget::addFeeCard(QVBoxLayout* body, QWidget* parent) {
  SettingsScreenProvider* holder = &settings_;
  const QList<Row>& table = rows();
  const auto boxed = [parent, body](const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    body->addWidget(box);
    return std::pair{box, inner};
  };
  for (int i = 0; i < table.size(); ++i) {
    const Row& row = table.at(i);
    if (qstrcmp(row.card, "cardDeliveryFee") != 0) continue;
    SwitchApp* toggle = page::switchRow(body, page::trKey(row.label), page::trKey(row.description),
                                        changeFor(row), parent);
    toggle->setObjectName(QStringLiteral("switch_") + QString::fromLatin1(row.label));
    while (switches_.size() < i) switches_.append(nullptr);
    switches_.append(toggle);
    if (row.key == &Configuration::useFixedDeliveryPrice) {
      auto [box, inner] = boxed("fixedFeeBox");
      fixedBox_ = box;
      page::fieldHeading(inner, page::trKey("valor_do_frete"), QString(), box);
      addField(int(SettingsText::fixedShippingCost), inner, box, 0, 1, 1)
          ->setObjectName(QStringLiteral("fixedShippingCostField"));
    } else if (row.key == &Configuration::useDynamicDeliveryPrice) {
      auto [box, inner] = boxed("perKmBox");
      perKmBox_ = box;
      auto* pair = new QHBoxLayout;
      pair->setSpacing(16);
      auto* left = new QVBoxLayout;
      auto* right = new QVBoxLayout;
      page::fieldHeading(left, page::trKey("frete_minimo"), QString(), box,
                         [holder] { holder->showHelp("frete_minimo_descricao"); });
      addField(int(SettingsText::deliveryMinPrice), left, box, 0, 1, 1)
          ->setObjectName(QStringLiteral("deliveryMinPriceField"));
      page::fieldHeading(right, page::trKey("valor_por_km"), QString(), box);
      addField(int(SettingsText::deliveryValuePerKm), right, box, 0, 1, 1)
          ->setObjectName(QStringLiteral("deliveryValuePerKmField"));
      right->addStretch(1);
      pair->addLayout(left, 1);
      pair->addLayout(right, 1);
      inner->addLayout(pair);
      page::fieldHeading(inner, page::trKey("raio_maximo_atendimento"), QString(), box,
                         [holder] { holder->showHelp("raio_maximo_atendimento_descricao"); });
      addField(int(SettingsText::deliveryMaxKmAccept), inner, box, 0, 1, 1)
          ->setObjectName(QStringLiteral("deliveryMaxKmAcceptField"));
    } else if (row.key == &Configuration::acceptOrderWithoutFreight) {
      auto [box, inner] = boxed("withoutFreightBox");
      withoutFreightBox_ = box;
      page::fieldHeading(inner, page::trKey("mensagem_ao_cliente_sem_frete"), QString(), box);
      InputApp* message = addField(int(SettingsText::acceptOrderWithoutFreightMessage), inner, box,
                                   kNoFeeMessageMax, 2, 3);
      InputApp::Options options = message->options();
      options.hint = page::trKey("mensagem_ao_cliente_sem_frete_hint");
      message->setOptions(options);
      message->setObjectName(QStringLiteral("noFeeMessageField"));
    }
  }
  neighborhoodTile_ = new DeliveryTile(
      page::trKey("cadastrar_bairros"), page::trKey("configurar_valores_entrega_regiao"),
      [holder] { holder->openNeighborhoodPrices(); }, parent);
  neighborhoodTile_->setObjectName(QStringLiteral("neighborhoodTile"));
  body->addSpacing(6);
  body->addWidget(neighborhoodTile_);
}

}  // namespace zunaro
