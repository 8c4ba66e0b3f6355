#include "pages/products/product_register_page.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/product_form_sections.h"
#include "provider/product_register_page_provider.h"
#include "utils/enum/half_and_half_valuation.h"
#include "utils/enum/print_locale_enum.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/kit/my_tab_widget.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/combo_items_manager_widget.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_option_groups_section.h"
#include "widgets/products/product_type_selector_widget.h"
#include "widgets/products/product_variation_register_widget.h"
#include "widgets/products/product_variations_list_widget.h"

namespace zunaro {

namespace {

using product_form::productText;

// Replaces the one child of a host.
void replaceIn(QWidget* host, QWidget* child) {
  QLayout* layout = host->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  layout->addWidget(child);
}

// The bar's settings button, for an admin only.
QPushButton* makeSettingsButton(ProductRegisterPageProvider* provider) {
  auto* settings = new QPushButton;
  settings->setObjectName(QStringLiteral("openConfigs"));
  settings->setFlat(true);
  settings->setFixedSize(36, 36);
  settings->setCursor(Qt::PointingHandCursor);
  settings->setIcon(QIcon(
      KitPainting::tinted(KitPainting::icon(QStringLiteral("settings")), 20, Qt::white, 2.0)));
  settings->setToolTip(productText("configuracoes"));
  QObject::connect(settings, &QPushButton::clicked, provider,
                   [provider] { provider->openConfigs(); });
  return settings;
}

FormFrameOptions productFrame(ProductRegisterPageProvider* provider, QPushButton* settings) {
  FormFrameOptions frame;
  frame.title = productText("registro_de_produto");
  if (settings != nullptr) frame.titleActions.append(settings);
  frame.margins = {};
  frame.spacing = 0;
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.onCancel = [provider] {
    if (!provider->isLoading()) provider->cancelAlert();
  };
  return frame;
}

}  // namespace

ProductRegisterPage::ProductRegisterPage(ProductRegisterPageProvider* provider,
                                         ProductRegisterPageOptions options, QWidget* parent)
    : FormFrame(productFrame(provider, options.isAdmin ? makeSettingsButton(provider) : nullptr),
                parent),
      provider_(provider),
      options_(std::move(options)),
      productTabs_(this, *provider, options_.feedback, [this] {
        if (options_.pickOptionGroups) options_.pickOptionGroups(*provider_);
      }) {
  setObjectName(QStringLiteral("productRegisterPage"));
  provider->setParent(this);
  if (options_.isAdmin) settings_ = bar()->findChild<QPushButton*>(QStringLiteral("openConfigs"));
  column_ = body();

  tabRow_ = ProductRegisterTabs::hostWidget(this);
  tabRow_->layout()->setContentsMargins(0, 8, 0, 8);
  column_->addWidget(tabRow_);

  pages_ = new QStackedWidget(this);
  productTab_ = productTabs_.buildProductTab();
  productTab_->setObjectName(QStringLiteral("productTab"));
  deliveryTab_ = productTabs_.buildDeliveryTab();
  deliveryTab_->setObjectName(QStringLiteral("deliveryTab"));
  variationsHost_ = new QWidget(this);
  variationsHost_->setObjectName(QStringLiteral("variationsTab"));
  auto* variationsLayout = new QVBoxLayout(variationsHost_);
  variationsLayout->setContentsMargins(0, 0, 0, 0);
  pages_->addWidget(productTab_);
  pages_->addWidget(deliveryTab_);
  pages_->addWidget(variationsHost_);
  column_->addWidget(pages_, 1);

  holderLink_.follow(this, provider_, &ProductRegisterPage::refresh);
}

ProductVariationsListWidget* ProductRegisterPage::variationsList() const {
  return variations_.data();
}

InputApp* ProductRegisterPage::field(const QString& name) const {
  return productTabs_.field(name);
}

SwitchApp* ProductRegisterPage::switchNamed(const QString& name) const {
  return productTabs_.switchNamed(name);
}

QWidget* ProductRegisterPage::section(const QString& name) const {
  return productTabs_.section(name);
}

QWidget* ProductRegisterPage::tab(const QString& id) const {
  if (!tabs_) return nullptr;
  for (QWidget* tab : tabs_->tabs()) {
    if (auto* my = qobject_cast<MyTabWidget*>(tab); my && my->options().value == id) return tab;
  }
  return nullptr;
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
  auto* field = new InputClicable(options, productTabs_.categoryHost());
  field->setObjectName(QStringLiteral("categoryField"));
  replaceIn(productTabs_.categoryHost(), field);
  // Made again for each category: in the Tab order it follows the name
  // beside it.
  if (InputApp* name = productTabs_.field(QStringLiteral("name")); name && name->lineEdit()) {
    QWidget::setTabOrder(name->lineEdit(), field->box());
  }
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
  auto* valuationBox =
      new SearchableDropdown<HalfAndHalfValuation>(valuation, productTabs_.valuationHost());
  valuationBox->setObjectName(QStringLiteral("valuationDropdown"));
  replaceIn(productTabs_.valuationHost(), valuationBox);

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
  auto* sectorBox = new SearchableDropdown<PrintLocaleEnum>(sector, productTabs_.sectorHost());
  sectorBox->setObjectName(QStringLiteral("sectorDropdown"));
  replaceIn(productTabs_.sectorHost(), sectorBox);
}

void ProductRegisterPage::refreshPhoto() {
  ProductRegisterPageProvider& holder = *provider_;
  const bool picked = holder.imageData() && !holder.imageData()->bytes.isEmpty();
  const bool onServer = holder.product() && !holder.product()->photos.isEmpty();
  const QString url = onServer ? holder.product()->photos.first().pathThumbnail : QString();
  const QString key = picked     ? QStringLiteral("picked:%1").arg(qHash(holder.imageData()->bytes))
                      : onServer ? url
                                 : QString();
  productTabs_.photoRemove()->setVisible(picked || onServer);
  productTabs_.photoRemove()->raise();
  if (key == photoShown_ && !photoShown_.isNull()) return;
  photoShown_ = key.isNull() ? QStringLiteral("") : key;
  delete serverPhoto_;
  productTabs_.photoView()->clear();
  productTabs_.photoView()->setStyleSheet(
      QStringLiteral("background:#F1F2F4;border-radius:14px;color:#6A6A6A;"));
  if (picked) {
    QPixmap pixmap;
    pixmap.loadFromData(holder.imageData()->bytes);
    productTabs_.photoView()->setPixmap(
        pixmap.scaled(110, 110, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  } else if (onServer) {
    auto* server = new ListPhotos(product_form::stillPhoto(url, 110, 14), productTabs_.photoView());
    server->setAttribute(Qt::WA_TransparentForMouseEvents);
    server->show();
    serverPhoto_ = server;
  } else {
    productTabs_.photoView()->setText(QStringLiteral("📷\n") + productText("toque_para_selecionar"));
  }
}

void ProductRegisterPage::openFlavorForm(
    const std::optional<ProductFlavor>& flavor,
    std::function<void(const std::optional<ProductFlavor>&)> onSaved) {
  if (!provider_->product()) return;
  auto sheet = std::make_shared<QPointer<QDialog>>();
  auto* holder = new ProductVariationRegisterWidgetProvider(
      options_.flavorForm, flavor,
      [sheet, onSaved = std::move(onSaved)](const std::optional<ProductFlavor>& saved) {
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
                         std::function<void(const std::optional<ProductFlavor>&)> onSaved) {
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
  setBusy(holder.isLoading());
  refreshCategory();
  refreshDropdowns();
  refreshPhoto();

  const QString& selected = holder.selectedTab();
  pages_->setCurrentWidget(selected == QLatin1String("product") ? static_cast<QWidget*>(productTab_)
                           : selected == QLatin1String("delivery")
                               ? static_cast<QWidget*>(deliveryTab_)
                               : variationsHost_);
  refreshVariations();

  productTabs_.typeSelector()->setType(holder.productType());
  productTabs_.comboEditor()->setVisible(sections.comboEditor);
  if (sections.comboEditor) productTabs_.comboEditor()->setItems(holder.comboItems());
  productTabs_.section(QStringLiteral("halfAndHalf"))->setVisible(sections.halfAndHalfFrame);
  productTabs_.section(QStringLiteral("value"))->setVisible(sections.ownValue);
  productTabs_.section(QStringLiteral("deliveryValue"))->setVisible(sections.ownValue);
  productTabs_.section(QStringLiteral("stock"))->setVisible(sections.stockField);
  productTabs_.stockMoveButton()->setVisible(sections.stockMoveButton);
  InputApp* stock = productTabs_.field(QStringLiteral("stock"));
  if (stock->options().enabled != sections.stockEditable) {
    InputApp::Options options = stock->options();
    options.enabled = sections.stockEditable;
    stock->setOptions(options);
  }
  productTabs_.section(QStringLiteral("stockCard"))->setVisible(sections.stockCard);
  productTabs_.section(QStringLiteral("stockByMain"))->setVisible(sections.stockByMainSwitch);

  product_form::setFieldError(productTabs_.field(QStringLiteral("name")), holder.nameError());
  product_form::setFieldError(productTabs_.field(QStringLiteral("value")), holder.valueError());
  product_form::setFieldError(stock, holder.stockError());
  product_form::setFieldError(productTabs_.field(QStringLiteral("variationLimit")),
                              holder.variationAmountError());
  product_form::setFieldError(productTabs_.field(QStringLiteral("variationMin")),
                              holder.variationAmountMinError());

  productTabs_.switchNamed(QStringLiteral("activeOnMenu"))->setValue(holder.activeOnMenu());
  productTabs_.switchNamed(QStringLiteral("considersStock"))->setValue(holder.considersStock());
  productTabs_.switchNamed(QStringLiteral("stockByMainProduct"))
      ->setValue(holder.stockByMainProduct());
  productTabs_.switchNamed(QStringLiteral("considersUndelivered"))
      ->setValue(holder.considersUndelivered());
  productTabs_.switchNamed(QStringLiteral("sendToKitchen"))->setValue(holder.sendToKitchen());
  productTabs_.switchNamed(QStringLiteral("showOnMenuTable"))->setValue(holder.showOnMenuTable());
  productTabs_.switchNamed(QStringLiteral("showOnMenu"))->setValue(holder.showOnMenu());
  productTabs_.switchNamed(QStringLiteral("useCategoryAdditionals"))
      ->setValue(holder.useCategoryAdditionals());
  productTabs_.optionGroups()->refresh();
}

}  // namespace zunaro
