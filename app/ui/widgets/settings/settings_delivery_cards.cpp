/*
 * Builds the fee card and the client notice card of the delivery settings page and shows or hides
 * their parts to match a Configuration. Switches and text fields come from the Makers callbacks,
 * while the boxes, tile, counter and warning are created here and kept as plain pointers to
 * widgets owned by their Qt parent. refresh() uses those pointers without a null check, so
 * addFeeCard() and addAddressCard() must both run before it is first called. The settings provider
 * is held by reference and captured in callbacks, so it has to outlive the widgets.
 */
#include "widgets/settings/settings_delivery_cards.h"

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
#include "widgets/settings/settings_delivery_widget.h"
#include "widgets/settings/settings_page_parts.h"

namespace zunaro {
namespace {

namespace page = settings_page;

using Row = SettingsDeliveryWidget::Row;

// The limit of the message for orders without a fee. That field has no counter beside it, unlike
// the client notice.
constexpr int kNoFeeMessageMax = 300;
const QColor kNoticeInkDark = QColor::fromRgba(0xFF232323);
const QColor kNoticeInkRed = QColor::fromRgba(0xFFD32F2F);

// A tappable tile: icon, title, a line and a forward arrow.
class DeliveryTile : public Pressable<QWidget> {
 public:
  DeliveryTile(const QString& title, const QString& line, std::function<void()> onTap,
               QWidget* parent)
      : Pressable<QWidget>(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    // The side margins keep the texts clear of what paintEvent() draws: the icon covers x 14 to
    // 38, and the arrow spans from 26 to 19 pixels before the right edge.
    row->setContentsMargins(52, 10, 40, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppTextStyle::NormalText bold;
    bold.size = 15;
    bold.weight = 600;
    KitText* top = AppTextStyle::normalText(title, bold);
    // The texts' layout is not attached to a widget until addLayout() below, so addWidget() alone
    // would leave the text without a parent here.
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
    // Moving the edges in by half a pixel puts the one pixel outline on whole pixels, inside the
    // widget, so it is neither blurred nor cut off.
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
    // Calling an empty std::function throws, so a tile made without a callback ignores the tap.
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

SettingsDeliveryCards::SettingsDeliveryCards(SettingsScreenProvider& settings, Makers makers)
    : settings_(settings), makers_(std::move(makers)) {}

void SettingsDeliveryCards::addAddressCard(QVBoxLayout* body, QWidget* parent) {
  SettingsScreenProvider* holder = &settings_;
  page::fieldHeading(body, page::trKey("mensagem_aviso_cliente"), QString(), parent,
                     [holder] { holder->showHelp("mensagem_aviso_cliente_descricao"); });
  InputApp* notice =
      makers_.addField(int(SettingsText::addressRegisterMessage), body, parent, kNoticeMax, 3, 4);
  // The maker takes no hint, so it is added afterwards to a copy of the field's options. Starting
  // from the existing options keeps the controller, focus node, length limit and callbacks that
  // were set when the field was made.
  InputApp::Options options = notice->options();
  options.hint = page::trKey("mensagem_aviso_cliente_hint");
  notice->setOptions(options);
  notice->setObjectName(QStringLiteral("addressNoticeField"));
  AppTextStyle::NormalText counter;
  counter.size = 13;
  counter.textAlign = Qt::AlignRight;
  // A starting text until refresh() writes the real count. The 250 repeats kNoticeMax, so the two
  // should change together.
  counter_ = AppTextStyle::normalText(QStringLiteral("0/250"), counter);
  counter_->setParent(parent);
  counter_->setObjectName(QStringLiteral("noticeCounter"));
  body->addWidget(counter_);
  makers_.addRows("cardAddressRegistration", body, parent);
  // refresh() decides when this shows: while the postcode is not required and prices go by
  // neighbourhood.
  cepWarning_ = new page::NoteBox(page::trKey("aviso_desativar_cep_com_bairro"), page::kNoteRed,
                                  parent, true);
  cepWarning_->setObjectName(QStringLiteral("cepWarning"));
  body->addWidget(cepWarning_);
}

void SettingsDeliveryCards::addFeeCard(QVBoxLayout* body, QWidget* parent) {
  SettingsScreenProvider* holder = &settings_;
  const QList<Row>& table = SettingsDeliveryWidget::rows();
  // Makes a named container directly under the switch just added. The fields of a fee mode get
  // this box as their parent, so hiding the box in refresh() hides the headings and fields
  // together.
  const auto boxed = [parent, body](const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    body->addWidget(box);
    return std::pair{box, inner};
  };
  // A single line field; the length of 0 means no limit in the page's addField().
  const auto field = [this](SettingsText which, QVBoxLayout* into, QWidget* box) {
    return makers_.addField(int(which), into, box, 0, 1, 1);
  };
  // Walks the whole table rather than a filtered list, because addSwitch() needs the row's index
  // in the full table to file the switch. A box follows its own switch, so the order of the rows
  // sets the order on the card.
  for (int i = 0; i < table.size(); ++i) {
    const Row& row = table.at(i);
    if (qstrcmp(row.card, "cardDeliveryFee") != 0) continue;
    makers_.addSwitch(i, body, parent);
    if (row.key == &Configuration::useFixedDeliveryPrice) {
      auto [box, inner] = boxed("fixedFeeBox");
      fixedBox_ = box;
      page::fieldHeading(inner, page::trKey("valor_do_frete"), QString(), box);
      field(SettingsText::fixedShippingCost, inner, box)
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
      field(SettingsText::deliveryMinPrice, left, box)
          ->setObjectName(QStringLiteral("deliveryMinPriceField"));
      page::fieldHeading(right, page::trKey("valor_por_km"), QString(), box);
      field(SettingsText::deliveryValuePerKm, right, box)
          ->setObjectName(QStringLiteral("deliveryValuePerKmField"));
      // Takes up spare height at the bottom, so the heading and field of the right column stay at
      // the top if the left column is taller.
      right->addStretch(1);
      pair->addLayout(left, 1);
      pair->addLayout(right, 1);
      inner->addLayout(pair);
      page::fieldHeading(inner, page::trKey("raio_maximo_atendimento"), QString(), box,
                         [holder] { holder->showHelp("raio_maximo_atendimento_descricao"); });
      field(SettingsText::deliveryMaxKmAccept, inner, box)
          ->setObjectName(QStringLiteral("deliveryMaxKmAcceptField"));
    } else if (row.key == &Configuration::acceptOrderWithoutFreight) {
      auto [box, inner] = boxed("withoutFreightBox");
      withoutFreightBox_ = box;
      page::fieldHeading(inner, page::trKey("mensagem_ao_cliente_sem_frete"), QString(), box);
      InputApp* message = makers_.addField(int(SettingsText::acceptOrderWithoutFreightMessage),
                                           inner, box, kNoFeeMessageMax, 2, 3);
      InputApp::Options options = message->options();
      options.hint = page::trKey("mensagem_ao_cliente_sem_frete_hint");
      message->setOptions(options);
      message->setObjectName(QStringLiteral("noFeeMessageField"));
    }
  }
  // The tile belongs to the neighbourhood price switch, but it is added after the loop and so
  // stands below the last fee row and its box.
  neighborhoodTile_ = new DeliveryTile(
      page::trKey("cadastrar_bairros"), page::trKey("configurar_valores_entrega_regiao"),
      [holder] { holder->openNeighborhoodPrices(); }, parent);
  neighborhoodTile_->setObjectName(QStringLiteral("neighborhoodTile"));
  body->addSpacing(6);
  body->addWidget(neighborhoodTile_);
}

// Each part follows its own flag, so several boxes can be open at once if the configuration has
// several modes on. Nothing is written back to the configuration here.
void SettingsDeliveryCards::refresh(const Configuration& c) {
  fixedBox_->setVisible(c.useFixedDeliveryPrice);
  perKmBox_->setVisible(c.useDynamicDeliveryPrice);
  withoutFreightBox_->setVisible(c.acceptOrderWithoutFreight);
  neighborhoodTile_->setVisible(c.useNeighborhoodDeliveryPrice);

  // A notice that was never set counts as empty and shows 0/250. QString::size() counts UTF-16
  // units, so an emoji outside the basic plane adds two.
  const int length = int(c.addressRegisterMessage.value_or(QString()).size());
  const QString count = QStringLiteral("%1/%2").arg(length).arg(kNoticeMax);
  if (counter_->fullText() != count) counter_->setFullText(count);
  QPalette palette = counter_->palette();
  // The count turns red on reaching the limit, not after passing it: 249 is still dark and 250 is
  // red.
  const QColor ink = length >= kNoticeMax ? kNoticeInkRed : kNoticeInkDark;
  // refresh() runs on each provider change, so the palette is set only when the ink differs, which
  // spares needless style updates and repaints.
  if (palette.color(QPalette::WindowText) != ink) {
    palette.setColor(QPalette::WindowText, ink);
    counter_->setPalette(palette);
  }
  cepWarning_->setVisible(!c.requireCepOnAddress && c.useNeighborhoodDeliveryPrice);
}

}  // namespace zunaro
