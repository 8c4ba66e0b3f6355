#include "pages/products/product_register_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/product_form_sections.h"
#include "provider/product_register_page_provider.h"
#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/photos/list_photos.h"
#include "widgets/products/combo_items_manager_widget.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_option_groups_section.h"
#include "widgets/products/product_type_selector_widget.h"
#include "widgets/products/product_variation_register_widget.h"
#include "widgets/products/product_variations_list_widget.h"

namespace zunaro {

namespace {

namespace form = payment_form;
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

// Replaces the one child of a host.
void replaceIn(QWidget* host, QWidget* child) {
  QLayout* layout = host->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  layout->addWidget(child);
}

QWidget* hostWidget(QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* layout = new QHBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  return host;
}

}  // namespace

ProductRegisterPage::ProductRegisterPage(ProductRegisterPageProvider* provider,
                                         ProductRegisterPageOptions options, QWidget* parent)
    : QWidget(parent), provider_(provider), options_(std::move(options)) {
  setObjectName(QStringLiteral("productRegisterPage"));
  provider->setParent(this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  ToolbarModalOptions bar;
  bar.title = productText("registro_de_produto");
  if (options_.isAdmin) {
    settings_ = new QPushButton;
    settings_->setObjectName(QStringLiteral("openConfigs"));
    settings_->setFlat(true);
    settings_->setFixedSize(36, 36);
    settings_->setCursor(Qt::PointingHandCursor);
    settings_->setIcon(QIcon(
        KitPainting::tinted(KitPainting::icon(QStringLiteral("settings")), 20, Qt::white, 2.0)));
    settings_->setToolTip(productText("configuracoes"));
    connect(settings_, &QPushButton::clicked, this, [this] { provider_->openConfigs(); });
    bar.actions.append(settings_);
  }
  column_->addWidget(new ToolbarModal(bar, this));

  tabRow_ = hostWidget(this);
  tabRow_->layout()->setContentsMargins(0, 8, 0, 8);
  column_->addWidget(tabRow_);

  pages_ = new QStackedWidget(this);
  productTab_ = buildProductTab();
  productTab_->setObjectName(QStringLiteral("productTab"));
  deliveryTab_ = buildDeliveryTab();
  deliveryTab_->setObjectName(QStringLiteral("deliveryTab"));
  variationsHost_ = new QWidget(this);
  variationsHost_->setObjectName(QStringLiteral("variationsTab"));
  auto* variationsLayout = new QVBoxLayout(variationsHost_);
  variationsLayout->setContentsMargins(0, 0, 0, 0);
  pages_->addWidget(productTab_);
  pages_->addWidget(deliveryTab_);
  pages_->addWidget(variationsHost_);
  column_->addWidget(pages_, 1);

  buttonsHost_ = hostWidget(this);
  column_->addWidget(buttonsHost_);
  buttonsLoading_ = !provider->isLoading();  // built below
  connect(provider, &NotifierDefault::changed, this, &ProductRegisterPage::refresh);
  refresh();
}

ProductRegisterPage::~ProductRegisterPage() {
  provider_->dispose();
}

void ProductRegisterPage::help(const char* title, const char* message) {
  product_form::showHelp(options_.feedback, productText(message),
                         title ? productText(title) : QString());
}

QWidget* ProductRegisterPage::labelled(const QString& label, QWidget* field,
                                       std::function<void()> onHelp) {
  auto* box = new QWidget(field->parentWidget());
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(onHelp ? form::labelWithHelp(label, std::move(onHelp), box)
                           : static_cast<QWidget*>(form::sectionLabel(label, box)));
  field->setParent(box);
  column->addWidget(field);
  return box;
}

InputApp* ProductRegisterPage::addField(const QString& name, InputApp* field) {
  field->setObjectName(name);
  fields_.insert(name, field);
  return field;
}

SwitchApp* ProductRegisterPage::addSwitch(const QString& name, SwitchApp* item) {
  item->setObjectName(name);
  switches_.insert(name, item);
  return item;
}

QWidget* ProductRegisterPage::card(QWidget* parent) {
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

ProductVariationsListWidget* ProductRegisterPage::variationsList() const {
  return variations_.data();
}

InputApp* ProductRegisterPage::field(const QString& name) const {
  return fields_.value(name);
}

SwitchApp* ProductRegisterPage::switchNamed(const QString& name) const {
  return switches_.value(name);
}

QWidget* ProductRegisterPage::section(const QString& name) const {
  return sections_.value(name);
}

QWidget* ProductRegisterPage::tab(const QString& id) const {
  if (!tabs_) return nullptr;
  for (QWidget* tab : tabs_->tabs()) {
    if (auto* my = qobject_cast<MyTabWidget*>(tab); my && my->options().value == id) return tab;
  }
  return nullptr;
}

QScrollArea* ProductRegisterPage::buildProductTab() {
  QVBoxLayout* column = nullptr;
  QScrollArea* scroll = scrollingColumn(this, &column);
  QWidget* body = scroll->widget();
  ProductRegisterPageProvider& holder = *provider_;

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
  connect(tap, &QPushButton::clicked, this, [this] { fireAndForget(provider_->addPhoto()); });
  photoRemove_ = new QPushButton(QStringLiteral("✕"), photo_);
  photoRemove_->setObjectName(QStringLiteral("removePhoto"));
  photoRemove_->setGeometry(84, 2, 24, 24);
  photoRemove_->setCursor(Qt::PointingHandCursor);
  photoRemove_->setStyleSheet(QStringLiteral(
      "QPushButton{border-radius:12px;background:#D32F2F;color:white;font-weight:700;}"));
  connect(photoRemove_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->removePhoto()); });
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
  InputApp::Options description;
  description.controller = &holder.description();
  description.maxLength = 500;
  description.minLines = 2;
  description.maxLines = 5;
  description.keyboardType = InputApp::KeyboardType::multiline;
  description.textInputAction = InputApp::TextInputAction::newline;
  column->addWidget(
      labelled(productText("descricao_completa"),
               addField(QStringLiteral("description"), new InputApp(description, body)),
               [this] { help(nullptr, "descricao_completa_explicacao"); }));

  // 4. Type.
  typeSelector_ = new ProductTypeSelectorWidget(
      holder.productType(), [this](ProductTypeEnum type) { provider_->setProductType(type); },
      body);
  column->addWidget(typeSelector_);

  // 5. Combo items.
  ComboItemsManagerWidget::Options combo;
  combo.onAdd = [this] { provider_->openProductSelection(); };
  combo.onRemove = [this](const ComboItem& item) { provider_->removeComboItem(item); };
  combo.onQuantity = [this](const ComboItem& item, double quantity) {
    provider_->updateComboItemQuantity(item, quantity);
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
  InputApp::Options value;
  value.controller = &holder.value();
  value.focusNode = &holder.valueFocus();
  value.keyboardType = InputApp::KeyboardType::number;
  value.hint = product_form::moneyHint();
  value.inputFormatters.append(product_form::moneyFormatter());
  value.textInputAction = InputApp::TextInputAction::next;
  valueLine->addWidget(labelled(productText("valor"),
                                addField(QStringLiteral("value"), new InputApp(value, valueRow))),
                       1);
  InputApp::Options cost = value;
  cost.controller = &holder.cost();
  cost.focusNode = nullptr;
  cost.inputFormatters = {product_form::moneyFormatter()};
  valueLine->addWidget(
      labelled(productText("custo"), addField(QStringLiteral("cost"), new InputApp(cost, valueRow)),
               [this] { help("custo_do_produto", "custo_do_adicional_descricao"); }),
      1);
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
  move->setStyleSheet(QStringLiteral("QPushButton{border-radius:10px;background:%1;}")
                          .arg(KitTheme::current().primary.name()));
  connect(move, &QPushButton::clicked, this, [this] { provider_->newMovimentation(); });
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
  active->layout()->addWidget(form::sectionLabel(productText("produto_ativo"), active));
  active->layout()->addWidget(
      addSwitch(QStringLiteral("activeOnMenu"),
                product_form::switchRow(
                    productText("produto_ativo_descricao"),
                    [this](bool v) { provider_->setActiveOnMenu(v); }, active)));
  column->addWidget(active);

  // 11. Stock card.
  QWidget* stockCard = card(body);
  sections_.insert(QStringLiteral("stockCard"), stockCard);
  stockCard->layout()->addWidget(form::labelWithHelp(
      productText("considera_estoque"),
      [this] { help("controlar_estoque", "descricao_controle_estoque"); }, stockCard));
  stockCard->layout()->addWidget(
      addSwitch(QStringLiteral("considersStock"),
                product_form::switchRow(
                    productText("considerar_controle_estoque"),
                    [this](bool v) { provider_->setConsidersStock(v); }, stockCard)));
  auto* byMain = new QWidget(stockCard);
  sections_.insert(QStringLiteral("stockByMain"), byMain);
  auto* byMainColumn = new QVBoxLayout(byMain);
  byMainColumn->setContentsMargins(0, 0, 0, 0);
  byMainColumn->addWidget(new AppDivider(byMain));
  byMainColumn->addWidget(
      addSwitch(QStringLiteral("stockByMainProduct"),
                product_form::switchRow(
                    productText("controlar_estoque_pelo_produto_principal"),
                    [this](bool v) { provider_->setStockByMainProduct(v); }, byMain)));
  stockCard->layout()->addWidget(byMain);
  column->addWidget(stockCard);

  // 12. Undelivered.
  QWidget* undelivered = card(body);
  undelivered->layout()->addWidget(form::labelWithHelp(
      productText("considera_produto_nao_entregue"),
      [this] {
        help("considera_produto_nao_entregue", "descricao_considera_produto_nao_entregue");
      },
      undelivered));
  undelivered->layout()->addWidget(
      addSwitch(QStringLiteral("considersUndelivered"),
                product_form::switchRow(
                    productText("considerar_na_validacao_de_produto_nao_entregue"),
                    [this](bool v) { provider_->setConsidersUndelivered(v); }, undelivered)));
  column->addWidget(undelivered);

  // 13. Kitchen.
  QWidget* kitchen = card(body);
  kitchen->layout()->addWidget(form::sectionLabel(productText("envia_para_preparo_kds"), kitchen));
  kitchen->layout()->addWidget(
      addSwitch(QStringLiteral("sendToKitchen"),
                product_form::switchRow(
                    productText("envia_para_preparo_kds_descricao"),
                    [this](bool v) { provider_->setSendToKitchen(v); }, kitchen)));
  column->addWidget(kitchen);

  // 14. Option groups.
  QWidget* groupsCard = card(body);
  groups_ = new ProductOptionGroupsSection(
      holder,
      [this] {
        if (options_.pickOptionGroups) options_.pickOptionGroups(*provider_);
      },
      groupsCard);
  groupsCard->layout()->addWidget(groups_);
  column->addWidget(groupsCard);
  column->addStretch(1);
  return scroll;
}

QScrollArea* ProductRegisterPage::buildDeliveryTab() {
  QVBoxLayout* column = nullptr;
  QScrollArea* scroll = scrollingColumn(this, &column);
  QWidget* body = scroll->widget();
  ProductRegisterPageProvider& holder = *provider_;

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
  menus->layout()->addWidget(form::labelWithHelp(
      productText("exibe_no_cardapio_da_mesa"),
      [this] { help(nullptr, "ativar_cardapio_digital_para_qrcode"); }, menus));
  menus->layout()->addWidget(
      addSwitch(QStringLiteral("showOnMenuTable"),
                product_form::switchRow(
                    productText("clientes_podem_ver_produto_no_cardapio_da_mesa"),
                    [this](bool v) { provider_->setShowOnMenuTable(v); }, menus)));
  menus->layout()->addWidget(new AppDivider(menus));
  menus->layout()->addWidget(form::labelWithHelp(
      productText("exibe_no_cardapio_do_delivery"),
      [this] { help(nullptr, "ativar_cardapio_digital_para_qrcode"); }, menus));
  menus->layout()->addWidget(addSwitch(
      QStringLiteral("showOnMenu"),
      product_form::switchRow(
          productText("clientes_podem_ver_produto_no_cardapio_delivery"),
          [this](bool v) {
            provider_->setShowOnMenu(v);
            // A refused switch goes back to the holder's value.
            switches_.value(QStringLiteral("showOnMenu"))->setValue(provider_->showOnMenu());
          },
          menus)));
  menus->layout()->addWidget(new AppDivider(menus));
  menus->layout()->addWidget(form::labelWithHelp(
      productText("usar_adicionais_da_categoria"),
      [this] { help("usar_adicionais_da_categoria", "usar_adicionais_da_categoria_descricao"); },
      menus));
  menus->layout()->addWidget(
      addSwitch(QStringLiteral("useCategoryAdditionals"),
                product_form::switchRow(
                    productText("exibir_adicionais_da_categoria_no_delivery"),
                    [this](bool v) { provider_->setUseCategoryAdditionals(v); }, menus)));
  column->addWidget(menus);
  column->addStretch(1);
  return scroll;
}

void ProductRegisterPage::refreshTabs() {
  ProductRegisterPageProvider& holder = *provider_;
  const bool withVariations = holder.productType() == ProductTypeEnum::halfAndHalf;
  const QString shown =
      (withVariations ? QStringLiteral("3:") : QStringLiteral("2:")) + holder.selectedTab();
  if (shown == tabsShown_) return;
  tabsShown_ = shown;
  QList<QWidget*> tabs;
  const auto makeTab = [&](const QString& id, const char* key) {
    MyTabOptions tab;
    tab.value = id;
    tab.label = productText(key);
    tab.isSelected = holder.selectedTab() == id;
    tab.onTap = [this](const QString& value) { provider_->selectTab(value); };
    auto* widget = new MyTabWidget(tab);
    widget->setObjectName(QStringLiteral("tab_") + id);
    tabs.append(widget);
  };
  makeTab(QStringLiteral("product"), "produto");
  makeTab(QStringLiteral("delivery"), "delivery");
  if (withVariations) makeTab(QStringLiteral("variations"), "variacoes");
  tabs_ = new MyTabController(tabs, tabRow_);
  tabs_->setObjectName(QStringLiteral("productTabs"));
  replaceIn(tabRow_, tabs_);
}

void ProductRegisterPage::refreshButtons() {
  const bool loading = provider_->isLoading();
  if (buttons_ && loading == buttonsLoading_) return;
  buttonsLoading_ = loading;
  AlertButtons::Options buttons;
  buttons.confirmText = productText("salvar");
  buttons.isLoading = loading;
  buttons.onConfirm = [this] {
    if (!provider_->isLoading()) fireAndForget(provider_->save());
  };
  buttons.onCancel = [this] {
    if (!provider_->isLoading()) provider_->cancelAlert();
  };
  buttons_ = new AlertButtons(buttons, buttonsHost_);
  buttons_->setObjectName(QStringLiteral("formButtons"));
  replaceIn(buttonsHost_, buttons_);
}

void ProductRegisterPage::refreshCategory() {
  const std::optional<Category>& category = provider_->selectedCategory();
  const QString key =
      category ? QString::number(category->id) + category->name : QStringLiteral("-");
  if (key == categoryShown_) return;
  categoryShown_ = key;
  InputClicable::Options options;
  options.hint = productText("toque_para_selecionar");
  if (category) options.value = category->icon + u' ' + category->name;
  options.onTap = [this] { fireAndForget(provider_->selectCategory()); };
  auto* field = new InputClicable(options, categoryHost_);
  field->setObjectName(QStringLiteral("categoryField"));
  replaceIn(categoryHost_, field);
}

void ProductRegisterPage::refreshDropdowns() {
  ProductRegisterPageProvider& holder = *provider_;
  const QString key = QStringLiteral("%1|%2|%3")
                          .arg(holder.valuation() ? int(*holder.valuation()) : -1)
                          .arg(holder.printLocaleEnum() ? int(*holder.printLocaleEnum()) : -1)
                          .arg(holder.halfAndHalfValuationError());
  if (key == dropdownsShown_) return;
  dropdownsShown_ = key;
  SearchableDropdown<HalfAndHalfValuation>::Options valuation;
  valuation.value = holder.valuation();
  valuation.items = {HalfAndHalfValuation::sum, HalfAndHalfValuation::greatest,
                     HalfAndHalfValuation::productPrice, HalfAndHalfValuation::average,
                     HalfAndHalfValuation::sumWithProduct};
  valuation.itemLabel = [](const HalfAndHalfValuation& v) { return toName(v); };
  valuation.hint = productText("forma_de_cobranca");
  valuation.error = holder.halfAndHalfValuationError();
  valuation.onChanged = [this](const std::optional<HalfAndHalfValuation>& v) {
    provider_->setValuation(v);
  };
  auto* valuationBox = new SearchableDropdown<HalfAndHalfValuation>(valuation, valuationHost_);
  valuationBox->setObjectName(QStringLiteral("valuationDropdown"));
  replaceIn(valuationHost_, valuationBox);

  SearchableDropdown<PrintLocaleEnum>::Options sector;
  sector.value = holder.printLocaleEnum();
  for (const auto& entry : kPrintLocaleEnumTable) sector.items.append(entry.value);
  sector.itemLabel = [](const PrintLocaleEnum& v) {
    return Translations::tr(PrintLocaleEnumExtension::descriptionKey(v));
  };
  sector.hint = productText("local_de_impressao");
  sector.onChanged = [this](const std::optional<PrintLocaleEnum>& v) {
    provider_->setPrintLocaleEnum(v);
  };
  auto* sectorBox = new SearchableDropdown<PrintLocaleEnum>(sector, sectorHost_);
  sectorBox->setObjectName(QStringLiteral("sectorDropdown"));
  replaceIn(sectorHost_, sectorBox);
}

void ProductRegisterPage::refreshPhoto() {
  ProductRegisterPageProvider& holder = *provider_;
  const bool picked = holder.imageData() && !holder.imageData()->bytes.isEmpty();
  const bool onServer = holder.product() && !holder.product()->photos.isEmpty();
  const QString url = onServer ? holder.product()->photos.first().pathThumbnail : QString();
  const QString key = picked     ? QStringLiteral("picked:%1").arg(qHash(holder.imageData()->bytes))
                      : onServer ? url
                                 : QString();
  photoRemove_->setVisible(picked || onServer);
  photoRemove_->raise();
  if (key == photoShown_ && !photoShown_.isNull()) return;
  photoShown_ = key.isNull() ? QStringLiteral("") : key;
  delete serverPhoto_;
  photoView_->clear();
  photoView_->setStyleSheet(QStringLiteral("background:#F1F2F4;border-radius:14px;color:#6A6A6A;"));
  if (picked) {
    QPixmap pixmap;
    pixmap.loadFromData(holder.imageData()->bytes);
    photoView_->setPixmap(
        pixmap.scaled(110, 110, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  } else if (onServer) {
    ListPhotos::Options tile;
    tile.url = url;
    tile.size = 110;
    tile.radius = 14;
    tile.disablePreview = true;
    tile.fit = Qt::KeepAspectRatioByExpanding;
    auto* server = new ListPhotos(tile, photoView_);
    server->setAttribute(Qt::WA_TransparentForMouseEvents);
    server->show();
    serverPhoto_ = server;
  } else {
    photoView_->setText(QStringLiteral("📷\n") + productText("toque_para_selecionar"));
  }
}

void ProductRegisterPage::openFlavorForm(const std::optional<ProductFlavor>& flavor,
                                         std::function<void(const ProductFlavor&)> onSaved) {
  if (!provider_->product()) return;
  auto sheet = std::make_shared<QPointer<QDialog>>();
  auto* holder = new ProductVariationRegisterWidgetProvider(
      options_.flavorForm, flavor,
      [sheet, onSaved = std::move(onSaved)](const ProductFlavor& saved) {
        if (onSaved) onSaved(saved);
        if (*sheet) (*sheet)->accept();
      },
      *provider_->product());
  auto* content = new ProductVariationRegisterWidget(holder, options_.feedback);
  BottomSheetOptions options;
  options.iconName = QStringLiteral("pizza");
  BottomSheetDialog* opened =
      DynamicBottomSheet::bottomSheet(content, this, productText("cadastro_variacao"), options);
  if (opened) {
    opened->setObjectName(QStringLiteral("flavorSheet"));
    *sheet = opened;
  }
}

void ProductRegisterPage::refreshVariations() {
  ProductRegisterPageProvider& holder = *provider_;
  const bool shown = holder.selectedTab() == QLatin1String("variations");
  const qint64 id = holder.product() ? holder.product()->id : 0;
  if (!shown) {
    if (variations_) {
      delete variations_;
      variationsId_ = -1;
    }
    return;
  }
  if (variations_ && variationsId_ == id) return;
  delete variations_;
  FlavorListDeps deps = options_.flavorList;
  QPointer<ProductRegisterPage> self(this);
  deps.openForm = [self](const std::optional<ProductFlavor>& flavor,
                         std::function<void(const ProductFlavor&)> onSaved) {
    if (self) self->openFlavorForm(flavor, std::move(onSaved));
  };
  auto* list = new ProductVariationsListWidgetProvider(
      std::move(deps), [](const QList<ProductFlavor>&) {}, holder.product());
  ProductVariationsListWidget::Options listOptions;
  listOptions.canManage = options_.canManage;
  listOptions.useStock = holder.stockControlOn();
  variations_ = new ProductVariationsListWidget(list, listOptions, variationsHost_);
  variationsHost_->layout()->addWidget(variations_);
  variationsId_ = id;
}

void ProductRegisterPage::refresh() {
  ProductRegisterPageProvider& holder = *provider_;
  const ProductFormSections sections = ProductFormSections::of(holder, options_.canMoveStock);
  refreshTabs();
  refreshButtons();
  refreshCategory();
  refreshDropdowns();
  refreshPhoto();

  const QString& selected = holder.selectedTab();
  pages_->setCurrentWidget(selected == QLatin1String("product") ? static_cast<QWidget*>(productTab_)
                           : selected == QLatin1String("delivery")
                               ? static_cast<QWidget*>(deliveryTab_)
                               : variationsHost_);
  refreshVariations();

  typeSelector_->setType(holder.productType());
  combo_->setVisible(sections.comboEditor);
  if (sections.comboEditor) combo_->setItems(holder.comboItems());
  sections_.value(QStringLiteral("halfAndHalf"))->setVisible(sections.halfAndHalfFrame);
  sections_.value(QStringLiteral("value"))->setVisible(sections.ownValue);
  sections_.value(QStringLiteral("deliveryValue"))->setVisible(sections.ownValue);
  sections_.value(QStringLiteral("stock"))->setVisible(sections.stockField);
  stockMove_->setVisible(sections.stockMoveButton);
  InputApp* stock = fields_.value(QStringLiteral("stock"));
  if (stock->options().enabled != sections.stockEditable) {
    InputApp::Options options = stock->options();
    options.enabled = sections.stockEditable;
    stock->setOptions(options);
  }
  sections_.value(QStringLiteral("stockCard"))->setVisible(sections.stockCard);
  sections_.value(QStringLiteral("stockByMain"))->setVisible(sections.stockByMainSwitch);

  product_form::setFieldError(fields_.value(QStringLiteral("name")), holder.nameError());
  product_form::setFieldError(fields_.value(QStringLiteral("value")), holder.valueError());
  product_form::setFieldError(stock, holder.stockError());
  product_form::setFieldError(fields_.value(QStringLiteral("variationLimit")),
                              holder.variationAmountError());
  product_form::setFieldError(fields_.value(QStringLiteral("variationMin")),
                              holder.variationAmountMinError());

  switches_.value(QStringLiteral("activeOnMenu"))->setValue(holder.activeOnMenu());
  switches_.value(QStringLiteral("considersStock"))->setValue(holder.considersStock());
  switches_.value(QStringLiteral("stockByMainProduct"))->setValue(holder.stockByMainProduct());
  switches_.value(QStringLiteral("considersUndelivered"))->setValue(holder.considersUndelivered());
  switches_.value(QStringLiteral("sendToKitchen"))->setValue(holder.sendToKitchen());
  switches_.value(QStringLiteral("showOnMenuTable"))->setValue(holder.showOnMenuTable());
  switches_.value(QStringLiteral("showOnMenu"))->setValue(holder.showOnMenu());
  switches_.value(QStringLiteral("useCategoryAdditionals"))
      ->setValue(holder.useCategoryAdditionals());
  groups_->refresh();
}

}  // namespace zunaro
