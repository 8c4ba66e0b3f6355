/*
 * Builds the form for one flavour once and then keeps it in step with its holder. The constructor
 * makes every control, both mode sections included; clicks and switches go to the holder's
 * setters, and refresh() writes the holder's state back into the controls, so the holder decides
 * what is marked, shown or enabled. The text fields are different: they work on controllers that
 * live in the holder, and refresh() gives them only their errors. The linked product's thumbnail
 * is the one part made anew later, when its path changes or its picture fails.
 */
#include "widgets/products/product_variation_register_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/product_variation_register_widget_provider.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_radio.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {

namespace {

namespace form = form_parts;
using product_form::productText;

// The tinted 56-pixel box of a linked product without a picture.
QLabel* restaurantBox(QWidget* parent) {
  auto* box =
      new KitBrandIconLabel(QStringLiteral("restaurant"), 28, KitThemeColor::primary(), parent);
  box->setObjectName(QStringLiteral("linkedThumb"));
  box->setFixedSize(56, 56);
  box->setAlignment(Qt::AlignCenter);
  // Set through KitTheme because the sheet names @primary, a token that plain Qt style sheets do
  // not know.
  KitTheme::setStyleSheet(box, QStringLiteral("background:@primary/25;border-radius:10px;"));
  return box;
}

// A white box of the linked section, in a light grey frame.
QWidget* outlinedBox(const QString& name, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground);
  // The rule selects by object name, so the frame stays on this box; a rule without a selector
  // would also reach the labels and buttons inside it. For the name "pickRow" the sheet begins
  // with "#pickRow{border:1px".
  box->setStyleSheet(
      QStringLiteral("#%1{border:1px solid #D5D5D5;border-radius:12px;background:white;}")
          .arg(name));
  return box;
}

QLabel* flavorFormIcon(const QString& name, int size, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Drawn for the parent's pixel ratio, so the icon stays sharp on a scaled screen. The ratio is
  // read once, here.
  label->setPixmap(
      KitPainting::tinted(KitPainting::icon(name), size, color, parent->devicePixelRatioF()));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// 4 px around, 8 between the fields; the form brings its own "salvar".
FormFrameOptions flavorFrame(ProductVariationRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {4, 4, 4, 4};
  frame.spacing = 8;
  frame.buttons = FormButtons::none;
  return savingFrame(provider, std::move(frame));
}

}  // namespace

// The provider must not be null: it is used here and in refresh() without a test. It becomes a
// child of the form and is deleted by the base class destructor, after the form's own members,
// such as the holder link, are gone. The feedback object is only pointed to, not taken over, so it
// has to live as long as the help buttons can be pressed.
ProductVariationRegisterWidget::ProductVariationRegisterWidget(
    ProductVariationRegisterWidgetProvider* provider, Feedback* feedback, QWidget* parent)
    : FormFrame(flavorFrame(provider), parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("flavorForm"));
  provider->setParent(this);
  setMinimumWidth(520);
  QVBoxLayout* column = body();

  column->addWidget(form::sectionLabel(productText("tipo_do_sabor"), this));
  // The two modes side by side, alone in their row so they exclude each
  // other; the holder's mode marks them back in refresh().
  auto* modesRow = new QWidget(this);
  modesRow->setObjectName(QStringLiteral("flavorModes"));
  auto* modes = new QHBoxLayout(modesRow);
  modes->setContentsMargins(0, 0, 0, 0);
  modes->setSpacing(8);
  manual_ = new KitRadio(productText("criar_sabor_manual"), KitRadio::Look::chip, modesRow);
  manual_->setObjectName(QStringLiteral("manualMode"));
  linked_ = new KitRadio(productText("vincular_produto_existente"), KitRadio::Look::chip, modesRow);
  linked_->setObjectName(QStringLiteral("linkedMode"));
  connect(manual_, &KitRadio::clicked, this, [this] { provider_->setLinkedMode(false); });
  connect(linked_, &KitRadio::clicked, this, [this] { provider_->setLinkedMode(true); });
  modes->addWidget(manual_);
  modes->addWidget(linked_);
  modes->addStretch(1);
  column->addWidget(modesRow);

  // Both sections are built whatever the mode is and lie at the same place in the column.
  // refresh() shows one and hides the other, so a change of mode creates and deletes nothing.
  linkedSection_ = buildLinkedSection();
  column->addWidget(linkedSection_);
  manualFields_ = buildManualFields();
  column->addWidget(manualFields_);

  column->addWidget(form::labelWithHelp(
      productText("exibe_no_cardapio_digital"),
      [this] { help(nullptr, "ativar_cardapio_digital_para_qrcode"); }, this));
  menu_ = product_form::switchRow(
      productText("clientes_podem_ver_produto_no_cardapio_digital"),
      [this](bool value) { provider_->setShowOnMenu(value); }, this);
  menu_->setObjectName(QStringLiteral("menuSwitch"));
  column->addWidget(menu_);

  save_ = form::button(productText("salvar"), form::ButtonKind::filled, this);
  save_->setObjectName(QStringLiteral("saveFlavor"));
  save_->setMinimumHeight(44);
  save_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("save")), 18, Qt::white,
                                           devicePixelRatioF())));
  // save() is not declared in this class: it is inherited from the frame, whose own buttons
  // flavorFrame() turned off. This click is therefore the form's visible way to save.
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  column->addSpacing(6);
  column->addWidget(save_);

  // Linked last, because refresh() dereferences the controls made above, among them both sections,
  // the menu switch and the save button; it must not run before they exist.
  holderLink_.follow(this, provider_, &ProductVariationRegisterWidget::refresh);
}

// Both arguments are translation keys, not finished texts. A null title gives an empty title
// string: the digital-menu help passes nullptr, while the stock help passes "estoque" and gets
// that key's translation as its title.
void ProductVariationRegisterWidget::help(const char* title, const char* message) {
  product_form::showHelp(feedback_, productText(message), title ? productText(title) : QString());
}

// Makes the pick row and the picked card one under the other; refresh() shows the row while no
// product is linked and the card once there is one. The buttons in both call pickLinkedProduct(),
// so a first choice and a swap take the same path. The info box below them stays in either case.
QWidget* ProductVariationRegisterWidget::buildLinkedSection() {
  auto* section = new QWidget(this);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(form::sectionLabel(productText("produto_vinculado"), section));

  pickRow_ = outlinedBox(QStringLiteral("pickRow"), section);
  auto* pickLine = new QHBoxLayout(pickRow_);
  pickLine->setContentsMargins(12, 8, 12, 8);
  pickLine->addWidget(kitIconLabel(QStringLiteral("link"), 20, KitThemeColor::primary(), pickRow_));
  pick_ = new QPushButton(productText("selecione_produto_para_vincular"), pickRow_);
  pick_->setObjectName(QStringLiteral("pickLinked"));
  pick_->setFlat(true);
  pick_->setCursor(Qt::PointingHandCursor);
  pick_->setStyleSheet(QStringLiteral("QPushButton{text-align:left;font-size:14px;border:none;}"));
  connect(pick_, &QPushButton::clicked, this, [this] { provider_->pickLinkedProduct(); });
  // Stretch 1 gives the button all the width between the two icons, so nearly the whole row can be
  // clicked and not just the words.
  pickLine->addWidget(pick_, 1);
  pickLine->addWidget(
      flavorFormIcon(QStringLiteral("chevron_right"), 18, QColor::fromRgba(0xFF8A8A8A), pickRow_));
  column->addWidget(pickRow_);

  pickedCard_ = outlinedBox(QStringLiteral("pickedCard"), section);
  auto* pickedLine = new QHBoxLayout(pickedCard_);
  pickedLine->setContentsMargins(10, 8, 10, 8);
  pickedLine->setSpacing(10);
  // The slot has the fixed size of the picture, so the texts beside it do not move while refresh()
  // exchanges the widget inside. Its layout has no margins, which leaves the full 56 pixels to
  // that widget.
  thumbSlot_ = new QWidget(pickedCard_);
  thumbSlot_->setFixedSize(56, 56);
  auto* thumbLayout = new QVBoxLayout(thumbSlot_);
  thumbLayout->setContentsMargins(0, 0, 0, 0);
  pickedLine->addWidget(thumbSlot_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  linkedName_ = new QLabel(pickedCard_);
  linkedName_->setObjectName(QStringLiteral("linkedName"));
  // The name is data: without this, a QLabel could take a name that contains markup for rich text.
  linkedName_->setTextFormat(Qt::PlainText);
  linkedName_->setFont(kit::font(14, 600));
  linkedValue_ = new QLabel(pickedCard_);
  linkedValue_->setObjectName(QStringLiteral("linkedValue"));
  linkedValue_->setStyleSheet(QStringLiteral("color:#4A4A4A;"));
  texts->addWidget(linkedName_);
  texts->addWidget(linkedValue_);
  pickedLine->addLayout(texts, 1);
  swap_ = form::button(productText("trocar_produto_vinculado"), form::ButtonKind::outlined,
                       pickedCard_);
  swap_->setObjectName(QStringLiteral("swapLinked"));
  swap_->setIcon(kitBrandIcon(QStringLiteral("swap"), KitThemeColor::primary()));
  connect(swap_, &QPushButton::clicked, this, [this] { provider_->pickLinkedProduct(); });
  pickedLine->addWidget(swap_);
  column->addWidget(pickedCard_);

  auto* info = new QWidget(section);
  info->setObjectName(QStringLiteral("linkInfo"));
  info->setAttribute(Qt::WA_StyledBackground);
  info->setStyleSheet(QStringLiteral("#linkInfo{background:#EEF3FA;border-radius:10px;}"));
  auto* infoLine = new QHBoxLayout(info);
  infoLine->setContentsMargins(10, 8, 10, 8);
  // Aligned to the top so that the icon stays beside the first line when the text wraps.
  infoLine->addWidget(kitIconLabel(QStringLiteral("info"), 18, KitThemeColor::primary(), info), 0,
                      Qt::AlignTop);
  auto* infoText = new QLabel(productText("descricao_sabor_vinculado"), info);
  infoText->setWordWrap(true);
  infoText->setFont(kit::font(12.5, 400));
  infoLine->addWidget(infoText, 1);
  column->addWidget(info);
  return section;
}

// The fields get pointers to controllers and focus nodes inside the holder, not copies of their
// values. What is typed is thus in the holder without a change handler here, and the fields depend
// on the holder staying alive.
QWidget* ProductVariationRegisterWidget::buildManualFields() {
  auto* section = new QWidget(this);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  ProductVariationRegisterWidgetProvider& holder = *provider_;

  column->addWidget(form::sectionLabel(productText("descricao_variacao"), section));
  InputApp::Options name;
  name.controller = &holder.name().controller;
  name.focusNode = &holder.name().focus;
  name.maxLength = 100;
  name.textInputAction = InputApp::TextInputAction::next;
  name_ = new InputApp(name, section);
  name_->setObjectName(QStringLiteral("flavorName"));
  column->addWidget(name_);

  column->addWidget(form::labelWithHelp(
      productText("descricao_completa"), [this] { help(nullptr, "descricao_completa_explicacao"); },
      section));
  description_ = new InputApp(product_form::descriptionField(&holder.description()), section);
  description_->setObjectName(QStringLiteral("flavorDescription"));
  column->addWidget(description_);

  auto* money = new QHBoxLayout;
  money->setSpacing(12);
  auto* valueColumn = new QVBoxLayout;
  valueColumn->addWidget(form::sectionLabel(productText("valor"), section));
  value_ = new InputApp(product_form::moneyField(&holder.value().controller, &holder.value().focus),
                        section);
  value_->setObjectName(QStringLiteral("flavorValue"));
  valueColumn->addWidget(value_);
  money->addLayout(valueColumn, 1);
  auto* costColumn = new QVBoxLayout;
  costColumn->addWidget(form::labelWithHelp(
      productText("custo"), [this] { help("custo_do_produto", "custo_do_produto_descricao"); },
      section));
  // The cost is a bare controller in the holder, without the focus node and error that name, value
  // and stock have. Hence the null focus here and no error line for it in refresh().
  cost_ = new InputApp(product_form::moneyField(&holder.cost(), nullptr), section);
  cost_->setObjectName(QStringLiteral("flavorCost"));
  costColumn->addWidget(cost_);
  money->addLayout(costColumn, 1);
  column->addLayout(money);

  // Label and field share one block, so refresh() hides them together and leaves no lone label.
  // The switch below has a block of its own because it follows another condition: useStock()
  // instead of showsStockField().
  stockBlock_ = new QWidget(section);
  auto* stockColumn = new QVBoxLayout(stockBlock_);
  stockColumn->setContentsMargins(0, 0, 0, 0);
  stockColumn->addWidget(form::labelWithHelp(
      productText("estoque"), [this] { help("estoque", "descricao_estoque_produto"); },
      stockBlock_));
  InputApp::Options stock;
  stock.controller = &holder.stock().controller;
  stock.focusNode = &holder.stock().focus;
  stock.keyboardType = InputApp::KeyboardType::number;
  stock_ = new InputApp(stock, stockBlock_);
  stock_->setObjectName(QStringLiteral("flavorStock"));
  stockColumn->addWidget(stock_);
  column->addWidget(stockBlock_);

  considersBlock_ = new QWidget(section);
  auto* considers = new QVBoxLayout(considersBlock_);
  considers->setContentsMargins(0, 0, 0, 0);
  considers->addWidget(form::labelWithHelp(
      productText("considera_estoque"),
      [this] { help("controlar_estoque", "descricao_controle_estoque"); }, considersBlock_));
  considersStock_ = product_form::switchRow(
      productText("considerar_controle_estoque"),
      [this](bool value) { provider_->setConsidersStock(value); }, considersBlock_);
  considersStock_->setObjectName(QStringLiteral("considersStockSwitch"));
  considers->addWidget(considersStock_);
  column->addWidget(considersBlock_);
  return section;
}

// Writes the holder's whole state on each run, without asking what changed. Only the thumbnail is
// compared first, since making it anew at every change would start its picture over.
void ProductVariationRegisterWidget::refresh() {
  ProductVariationRegisterWidgetProvider& holder = *provider_;
  const bool linkedMode = holder.linkedMode();
  manual_->setChecked(!linkedMode);
  linked_->setChecked(linkedMode);
  linkedSection_->setVisible(linkedMode);
  manualFields_->setVisible(!linkedMode);

  const std::optional<Product>& picked = holder.linkedProduct();
  pickRow_->setVisible(!picked);
  pickedCard_->setVisible(picked.has_value());
  // With nothing picked, the hidden card keeps its last texts and thumbnail. Picking a product
  // with the same thumbnail path later finds it in shownThumb_ and uses the widget again.
  if (picked) {
    linkedName_->setText(picked->name);
    linkedValue_->setText(CurrencyInputMask::formatDouble(picked->value));
    const QString thumb =
        picked->photos.isEmpty() ? QString() : picked->photos.first().pathThumbnail;
    // shownThumb_ starts as "-", not as an empty string. A first product without photos has an
    // empty path, which differs from "-", so the tinted box is made; starting from an empty
    // string, the two would be equal and the slot would stay bare.
    if (thumb != shownThumb_) {
      // The path is kept even if the picture fails afterwards, so later runs with the same path
      // leave the tinted box in place and do not try the picture again.
      shownThumb_ = thumb;
      if (linkedThumb_ != nullptr) linkedThumb_->deleteLater();
      if (thumb.isEmpty()) {
        linkedThumb_ = restaurantBox(thumbSlot_);
        thumbSlot_->layout()->addWidget(linkedThumb_);
      } else {
        auto* tile = new ListPhotos(product_form::stillPhoto(thumb, 56, 10), thumbSlot_);
        tile->setObjectName(QStringLiteral("linkedThumb"));
        // Must be set before fallBack can run, because fallBack acts only while this tile is the
        // current thumbnail.
        linkedThumb_ = tile;
        // A picture that cannot be loaded gives way to the tinted box.
        const auto fallBack = [this, tile](ListPhotos::State state) {
          // A replaced tile lives on until its deferred deletion and may still report a failure;
          // the comparison keeps it from pushing out its successor. It also makes a second failure
          // of the same tile do nothing, as linkedThumb_ is the box by then.
          if (state != ListPhotos::State::failed || linkedThumb_ != tile) return;
          // Deleted later, not at once, since the tile may be in the middle of emitting the signal
          // that led here.
          tile->deleteLater();
          linkedThumb_ = restaurantBox(thumbSlot_);
          thumbSlot_->layout()->addWidget(linkedThumb_);
        };
        connect(tile, &ListPhotos::stateChanged, this, fallBack);
        thumbSlot_->layout()->addWidget(tile);
        // A picture known to fail already gave its signal while being made.
        if (tile->state() == ListPhotos::State::failed) fallBack(ListPhotos::State::failed);
      }
    }
  }

  product_form::setFieldError(name_, holder.name().error);
  product_form::setFieldError(value_, holder.value().error);
  product_form::setFieldError(stock_, holder.stock().error);
  stockBlock_->setVisible(holder.showsStockField());
  considersBlock_->setVisible(holder.useStock());
  considersStock_->setValue(holder.considersStock());
  menu_->setValue(holder.showOnMenu());
  // While the holder is loading, the button takes no clicks and the frame is set busy; both are
  // undone by the next run after loading ends.
  save_->setEnabled(!holder.isLoading());
  setBusy(holder.isLoading());
}

}  // namespace zunaro
