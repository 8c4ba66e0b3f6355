#include "pages/products/product_register_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/product_register_page_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/combo_items_manager_widget.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_option_groups_section.h"
#include "widgets/products/product_type_selector_widget.h"

namespace zunaro {

namespace {

namespace form = form_parts;
using product_form::productText;

QScrollArea* scrollingColumn(QWidget* parent, QVBoxLayout** column) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  *column = new QVBoxLayout(body);
  (*column)->setContentsMargins(20, 12, 20, 20);
  (*column)->setSpacing(10);
  scroll->setWidget(body);
  return scroll;
}

}  // namespace

ProductRegisterTabs::ProductRegisterTabs(QWidget* page, ProductRegisterPageProvider& provider,
                                         Feedback* feedback, std::function<void()> pickOptionGroups)
    : page_(page),
      provider_(provider),
      feedback_(feedback),
      pickOptionGroups_(std::move(pickOptionGroups)) {}

QWidget* ProductRegisterTabs::hostWidget(QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* layout = new QHBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  return host;
}

void ProductRegisterTabs::help(const char* title, const char* message) {
  product_form::showHelp(feedback_, productText(message), title ? productText(title) : QString());
}

QWidget* ProductRegisterTabs::labelled(const QString& label, QWidget* field,
                                       std::function<void()> onHelp) {
  auto* box = new QWidget(field->parentWidget());
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(onHelp ? form::labelWithHelp(label, std::move(onHelp), box)
                           : static_cast<QWidget*>(form::sectionLabel(label, box)));
  field->setParent(box);
  column->addWidget(field);
  // Taller than its content beside a field showing an error: the label and
  // the field stay at the top, in line with their neighbours'.
  column->addStretch(1);
  return box;
}

InputApp* ProductRegisterTabs::addField(const QString& name, InputApp* field) {
  field->setObjectName(name);
  fields_.insert(name, field);
  return field;
}

SwitchApp* ProductRegisterTabs::addSwitch(const QString& name, SwitchApp* item) {
  item->setObjectName(name);
  switches_.insert(name, item);
  return item;
}

QWidget* ProductRegisterTabs::card(QWidget* parent) {
  auto* frame = new QWidget(parent);
  frame->setAttribute(Qt::WA_StyledBackground);
  frame->setProperty("kitRole", QStringLiteral("formCard"));
  frame->setStyleSheet(QStringLiteral(
      "[kitRole=\"formCard\"]{border:1px solid #E2E2E2;border-radius:14px;background:white;}"));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  return frame;
}

SwitchApp* ProductRegisterTabs::addHeadedSwitch(QWidget* card, const char* heading,
                                                const char* helpTitle, const char* helpText,
                                                const QString& name, const char* text,
                                                std::function<void(bool)> onChanged) {
  QWidget* label = helpText ? form::labelWithHelp(
                                  productText(heading),
                                  [this, helpTitle, helpText] { help(helpTitle, helpText); }, card)
                            : static_cast<QWidget*>(form::sectionLabel(productText(heading), card));
  card->layout()->addWidget(label);
  SwitchApp* item =
      addSwitch(name, product_form::switchRow(productText(text), std::move(onChanged), card));
  card->layout()->addWidget(item);
  return item;
}

QScrollArea* ProductRegisterTabs::buildProductTab() {
  QVBoxLayout* column = nullptr;
  QScrollArea* scroll = scrollingColumn(page_, &column);
  QWidget* body = scroll->widget();
  ProductRegisterPageProvider& holder = provider_;

  // 1. Photo.
  photo_ = new QWidget(body);
  photo_->setObjectName(QStringLiteral("productPhoto"));
  photo_->setFixedSize(110, 110);
  photo_->setCursor(Qt::PointingHandCursor);
  photoView_ = new QLabel(photo_);
  photoView_->setGeometry(0, 0, 110, 110);
  photoView_->setAlignment(Qt::AlignCenter);
  photoView_->setWordWrap(true);
  auto* tap = new QPushButton(photo_);
  tap->setObjectName(QStringLiteral("addPhoto"));
  tap->setGeometry(0, 0, 110, 110);
  tap->setFlat(true);
  tap->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"));
  QObject::connect(tap, &QPushButton::clicked, page_,
                   [this] { fireAndForget(provider_.addPhoto()); });
  photoRemove_ = new QPushButton(QStringLiteral("✕"), photo_);
  photoRemove_->setObjectName(QStringLiteral("removePhoto"));
  photoRemove_->setGeometry(84, 2, 24, 24);
  photoRemove_->setCursor(Qt::PointingHandCursor);
  photoRemove_->setStyleSheet(QStringLiteral(
      "QPushButton{border-radius:12px;background:#D32F2F;color:white;font-weight:700;}"));
  QObject::connect(photoRemove_, &QPushButton::clicked, page_,
                   [this] { fireAndForget(provider_.removePhoto()); });
  column->addWidget(photo_, 0, Qt::AlignHCenter);

  // 2. Name and category.
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(12);
  InputApp::Options name;
  name.controller = &holder.name();
  name.focusNode = &holder.nameFocus();
  name.maxLength = 100;
  name.textInputAction = InputApp::TextInputAction::next;
  nameRow->addWidget(labelled(productText("descricao_do_produto"),
                              addField(QStringLiteral("name"), new InputApp(name, body))),
                     1);
  categoryHost_ = hostWidget(body);
  nameRow->addWidget(labelled(productText("categoria"), categoryHost_), 1);
  column->addLayout(nameRow);

  // 3. Description.
  column->addWidget(
      labelled(productText("descricao_completa"),
               addField(QStringLiteral("description"),
                        new InputApp(product_form::descriptionField(&holder.description()), body)),
               [this] { help(nullptr, "descricao_completa_explicacao"); }));

  // 4. Type.
  typeSelector_ = new ProductTypeSelectorWidget(
      holder.productType(), [this](ProductTypeEnum type) { provider_.setProductType(type); }, body);
  column->addWidget(typeSelector_);

  // 5. Combo items.
  ComboItemsManagerWidget::Options combo;
  combo.onAdd = [this] { provider_.openProductSelection(); };
  combo.onRemove = [this](const ComboItem& item) { provider_.removeComboItem(item); };
  combo.onQuantity = [this](const ComboItem& item, double quantity) {
    provider_.updateComboItemQuantity(item, quantity);
  };
  combo_ = new ComboItemsManagerWidget(combo, body);
  column->addWidget(combo_);

  // 6. Half-and-half.
  QWidget* half = card(body);
  half->setObjectName(QStringLiteral("halfAndHalfSection"));
  sections_.insert(QStringLiteral("halfAndHalf"), half);
  auto* halfColumn = static_cast<QVBoxLayout*>(half->layout());
  halfColumn->addWidget(form::sectionLabel(productText("forma_de_cobranca"), half));
  valuationHost_ = hostWidget(half);
  halfColumn->addWidget(valuationHost_);
  halfColumn->addWidget(form::sectionLabel(productText("limiteDeVariacoes"), half));
  auto* limitHint = form::text(productText("descricaoLimiteDeVariacoes"), 12, 400,
                               QColor::fromRgba(0xFF7A7A7A), half);
  limitHint->setWordWrap(true);
  halfColumn->addWidget(limitHint);
  InputApp::Options limit;
  limit.controller = &holder.variationLimit();
  limit.focusNode = &holder.variationLimitFocus();
  limit.keyboardType = InputApp::KeyboardType::number;
  limit.maxLength = 3;
  limit.inputFormatters.append(product_form::digitsOnly());
  limit.refusedInputError = InputApp::numberRefusal();
  limit.textInputAction = InputApp::TextInputAction::next;
  halfColumn->addWidget(addField(QStringLiteral("variationLimit"), new InputApp(limit, half)));
  InputApp::Options minimum = limit;
  minimum.controller = &holder.variationMin();
  minimum.focusNode = &holder.variationMinFocus();
  minimum.inputFormatters = {product_form::digitsOnly()};
  halfColumn->addWidget(
      labelled(productText("minimoDeVariacoes"),
               addField(QStringLiteral("variationMin"), new InputApp(minimum, half)),
               [this] { help(nullptr, "descricaoMinimoDeVariacoes"); }));
  column->addWidget(half);

  // 7. Value and cost.
  auto* valueRow = new QWidget(body);
  sections_.insert(QStringLiteral("value"), valueRow);
  auto* valueLine = new QHBoxLayout(valueRow);
  valueLine->setContentsMargins(0, 0, 0, 0);
  valueLine->setSpacing(12);
  const InputApp::Options value = product_form::moneyField(&holder.value(), &holder.valueFocus());
  QWidget* valueBox = labelled(productText("valor"),
                               addField(QStringLiteral("value"), new InputApp(value, valueRow)));
  valueLine->addWidget(valueBox, 1);
  const InputApp::Options cost = product_form::moneyField(&holder.cost(), nullptr);
  QWidget* costBox =
      labelled(productText("custo"), addField(QStringLiteral("cost"), new InputApp(cost, valueRow)),
               [this] { help("custo_do_produto", "custo_do_adicional_descricao"); });
  valueLine->addWidget(costBox, 1);
  // "Valor" has no help button: its label row is as tall as the cost's, so
  // that both fields start at the same height.
  QWidget* valueHead = valueBox->layout()->itemAt(0)->widget();
  QWidget* costHead = costBox->layout()->itemAt(0)->widget();
  valueHead->setMinimumHeight(costHead->sizeHint().height());
  column->addWidget(valueRow);

  // 8. Stock.
  auto* stockRow = new QWidget(body);
  sections_.insert(QStringLiteral("stock"), stockRow);
  auto* stockColumn = new QVBoxLayout(stockRow);
  stockColumn->setContentsMargins(0, 0, 0, 0);
  stockColumn->addWidget(form::labelWithHelp(
      productText("estoque"), [this] { help("estoque", "descricao_estoque_produto"); }, stockRow));
  auto* stockLine = new QHBoxLayout;
  InputApp::Options stock;
  stock.controller = &holder.stock();
  stock.keyboardType = InputApp::KeyboardType::number;
  stockLine->addWidget(addField(QStringLiteral("stock"), new InputApp(stock, stockRow)), 1);
  auto* move = new QPushButton(stockRow);
  move->setObjectName(QStringLiteral("newMovimentation"));
  move->setFixedSize(45, 45);
  move->setCursor(Qt::PointingHandCursor);
  move->setIcon(
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("swap")), 22, Qt::white, 2.0)));
  KitTheme::setStyleSheet(move,
                          QStringLiteral("QPushButton{border-radius:10px;background:@primary;}"));
  QObject::connect(move, &QPushButton::clicked, page_, [this] { provider_.newMovimentation(); });
  stockMove_ = move;
  stockLine->addWidget(move, 0, Qt::AlignTop);
  stockColumn->addLayout(stockLine);
  column->addWidget(stockRow);

  // 9. Sector.
  sectorHost_ = hostWidget(body);
  auto* sector = new QWidget(body);
  auto* sectorColumn = new QVBoxLayout(sector);
  sectorColumn->setContentsMargins(0, 0, 0, 0);
  sectorColumn->addWidget(form::labelWithHelp(
      productText("local_de_impressao"), [this] { help(nullptr, "descricao_local_de_impressao"); },
      sector));
  sectorHost_->setParent(sector);
  sectorColumn->addWidget(sectorHost_);
  column->addWidget(sector);

  // 10. Active.
  QWidget* active = card(body);
  addHeadedSwitch(active, "produto_ativo", nullptr, nullptr, QStringLiteral("activeOnMenu"),
                  "produto_ativo_descricao", [this](bool v) { provider_.setActiveOnMenu(v); });
  column->addWidget(active);

  // 11. Stock card.
  QWidget* stockCard = card(body);
  sections_.insert(QStringLiteral("stockCard"), stockCard);
  addHeadedSwitch(stockCard, "considera_estoque", "controlar_estoque", "descricao_controle_estoque",
                  QStringLiteral("considersStock"), "considerar_controle_estoque",
                  [this](bool v) { provider_.setConsidersStock(v); });
  auto* byMain = new QWidget(stockCard);
  sections_.insert(QStringLiteral("stockByMain"), byMain);
  auto* byMainColumn = new QVBoxLayout(byMain);
  byMainColumn->setContentsMargins(0, 0, 0, 0);
  byMainColumn->addWidget(new AppDivider(byMain));
  byMainColumn->addWidget(
      addSwitch(QStringLiteral("stockByMainProduct"),
                product_form::switchRow(
                    productText("controlar_estoque_pelo_produto_principal"),
                    [this](bool v) { provider_.setStockByMainProduct(v); }, byMain)));
  stockCard->layout()->addWidget(byMain);
  column->addWidget(stockCard);

  // 12. Undelivered.
  QWidget* undelivered = card(body);
  addHeadedSwitch(undelivered, "considera_produto_nao_entregue", "considera_produto_nao_entregue",
                  "descricao_considera_produto_nao_entregue",
                  QStringLiteral("considersUndelivered"),
                  "considerar_na_validacao_de_produto_nao_entregue",
                  [this](bool v) { provider_.setConsidersUndelivered(v); });
  column->addWidget(undelivered);

  // 13. Kitchen.
  QWidget* kitchen = card(body);
  addHeadedSwitch(kitchen, "envia_para_preparo_kds", nullptr, nullptr,
                  QStringLiteral("sendToKitchen"), "envia_para_preparo_kds_descricao",
                  [this](bool v) { provider_.setSendToKitchen(v); });
  column->addWidget(kitchen);

  // 14. Option groups.
  QWidget* groupsCard = card(body);
  groups_ = new ProductOptionGroupsSection(
      holder,
      [this] {
        if (pickOptionGroups_) pickOptionGroups_();
      },
      groupsCard);
  groupsCard->layout()->addWidget(groups_);
  column->addWidget(groupsCard);
  column->addStretch(1);
  return scroll;
}

QScrollArea* ProductRegisterTabs::buildDeliveryTab() {
  QVBoxLayout* column = nullptr;
  QScrollArea* scroll = scrollingColumn(page_, &column);
  QWidget* body = scroll->widget();
  ProductRegisterPageProvider& holder = provider_;

  InputApp::Options delivery;
  delivery.controller = &holder.deliveryValue();
  delivery.keyboardType = InputApp::KeyboardType::number;
  delivery.hint = product_form::moneyHint();
  delivery.inputFormatters.append(product_form::moneyFormatter());
  QWidget* price = labelled(productText("preco_delivery"),
                            addField(QStringLiteral("deliveryValue"), new InputApp(delivery, body)),
                            [this] { help("preco_delivery", "preco_delivery_descricao"); });
  sections_.insert(QStringLiteral("deliveryValue"), price);
  column->addWidget(price);

  QWidget* menus = card(body);
  addHeadedSwitch(menus, "exibe_no_cardapio_da_mesa", nullptr,
                  "ativar_cardapio_digital_para_qrcode", QStringLiteral("showOnMenuTable"),
                  "clientes_podem_ver_produto_no_cardapio_da_mesa",
                  [this](bool v) { provider_.setShowOnMenuTable(v); });
  menus->layout()->addWidget(new AppDivider(menus));
  addHeadedSwitch(menus, "exibe_no_cardapio_do_delivery", nullptr,
                  "ativar_cardapio_digital_para_qrcode", QStringLiteral("showOnMenu"),
                  "clientes_podem_ver_produto_no_cardapio_delivery", [this](bool v) {
                    provider_.setShowOnMenu(v);
                    // A refused switch goes back to the holder's value.
                    switches_.value(QStringLiteral("showOnMenu"))->setValue(provider_.showOnMenu());
                  });
  menus->layout()->addWidget(new AppDivider(menus));
  addHeadedSwitch(menus, "usar_adicionais_da_categoria", "usar_adicionais_da_categoria",
                  "usar_adicionais_da_categoria_descricao",
                  QStringLiteral("useCategoryAdditionals"),
                  "exibir_adicionais_da_categoria_no_delivery",
                  [this](bool v) { provider_.setUseCategoryAdditionals(v); });
  column->addWidget(menus);
  column->addStretch(1);
  return scroll;
}

}  // namespace zunaro
