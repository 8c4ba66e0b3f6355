/*
 * Builds the form that records a stock entry or exit, the sheet that hosts it, and the form that
 * filters the movements. Each form is a view of its provider: taps and typing go to the provider,
 * and refresh() reads the whole state back into the widgets. Chips, product slot and action button
 * come from helpers the forms draw on, and chips are addressed by their place in the list.
 * Providers, pickers and sheets need one another before they all exist, so callbacks reach them
 * through shared QPointer cells that are filled afterwards. These cells also read null once the
 * object is gone.
 */
#include "widgets/catalog/stock_movimentation_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/filter_start_end_date_provider.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_picker_opener.h"
#include "utils/number_text.h"

namespace zunaro {

namespace {

namespace form = form_parts;

// A choice chip in its colour: chosen, filled circle and bold text.
void styleTypeChip(QPushButton* chip, const QColor& colour, bool chosen, bool withCircle) {
  // A chosen chip is filled with 12 percent of its colour, an alpha of about 31 out of 255; an
  // unchosen one is fully transparent.
  QColor fill = colour;
  fill.setAlphaF(chosen ? 0.12f : 0.0f);
  // The brand's chip names its colour, so it follows a change of the brand.
  const bool brand = colour == form::primaryColor();
  const QString named = brand ? QStringLiteral("@primary") : colour.name();
  // The HexArgb form keeps the alpha in the name. The plain name would drop it and paint the chip
  // solid.
  const QString fillNamed =
      brand && chosen ? QStringLiteral("@primary/31") : fill.name(QColor::HexArgb);
  // The places are border, background, text colour and weight, in that order.
  KitTheme::setStyleSheet(
      chip, QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;padding:10px 12px;"
                           "background:%2;color:%3;font-size:14px;font-weight:%4;}")
                .arg(chosen ? named : QStringLiteral("#D5D8DD"), fillNamed,
                     chosen ? named : QStringLiteral("#444444"),
                     chosen ? QStringLiteral("700") : QStringLiteral("400")));
  if (withCircle) {
    chip->setIcon(QIcon(KitPainting::tinted(
        KitPainting::icon(chosen ? QStringLiteral("check_circle") : QStringLiteral("circle")), 18,
        chosen ? colour : QColor::fromRgba(0xFF9A9A9A), 2.0)));
  }
}

// The filter sheet's column: 4 px around, 10 between the fields (the
// movement form's frame has the same).
QVBoxLayout* sheetColumn(QWidget* form) {
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(10);
  return column;
}

// The key is a translation key held as a bare pointer, so it must outlive the struct; the callers
// pass literals.
struct TypeChoice {
  const char* key;
  QString objectName;
  std::function<void()> onChoose;
};

// "tipo" over one chip a choice, sharing the row's width.
QList<QPushButton*> addTypeChips(QVBoxLayout* column, QWidget* form,
                                 const QList<TypeChoice>& choices) {
  // The parameter form doesn't get in the way of the namespace alias form here, since a name
  // before :: is looked up only among namespaces and types.
  column->addWidget(form::sectionLabel(Translations::tr("tipo"), form));
  auto* row = new QHBoxLayout;
  QList<QPushButton*> chips;
  for (const TypeChoice& choice : choices) {
    auto* chip = new QPushButton(Translations::tr(choice.key), form);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chip->setObjectName(choice.objectName);
    // With the form as the connection's context, the callback is dropped when the form is
    // destroyed.
    QObject::connect(chip, &QPushButton::clicked, form, choice.onChoose);
    row->addWidget(chip, 1);
    // Kept in the order of the choices, because the callers pick chips by index.
    chips.append(chip);
  }
  column->addLayout(row);
  return chips;
}

// "produto" over the slot the product field is put in.
QWidget* addProductSlot(QVBoxLayout* column, QWidget* form) {
  column->addWidget(form::sectionLabel(Translations::tr("produto"), form));
  // The slot starts empty and keeps the field's place in the column, so showProductField can
  // replace the field without touching its neighbours.
  auto* slot = new QWidget(form);
  slot->setObjectName(QStringLiteral("productField"));
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(slot);
  return slot;
}

// The slot's field made again: the product's name, or the hint to tap it.
// The product's tap field in `slot`, made again for each product: in the
// Tab order it follows `after` (the type chips), where it stands.
void showProductField(QWidget* slot, const std::optional<Product>& product,
                      std::function<void()> onTap, QWidget* after) {
  QLayout* layout = slot->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Deleted later, not at once, because the rebuild can be started by a tap on this very field,
    // whose handler may still be running. The layout item is a separate object that takeAt hands
    // over, so it is deleted here too.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  InputClicable::Options options;
  options.onTap = std::move(onTap);
  // Without a product the value stays unset and the hint stands in the field.
  if (product) options.value = product->name;
  options.hint = Translations::tr("toque_para_selecionar");
  auto* field = new InputClicable(options, slot);
  field->setObjectName(QStringLiteral("productPicker"));
  layout->addWidget(field);
  // A new widget joins the end of the Tab order, so each rebuilt field has to be moved back behind
  // the chips.
  if (after != nullptr) QWidget::setTabOrder(after, field->box());
}

// A form's action button: 250 by 50 px.
ButtonApp::Options actionOptions(const char* key, std::function<void()> onPressed) {
  ButtonApp::Options options;
  options.text = Translations::tr(key);
  options.width = 250;
  options.height = 50;
  options.onPressed = std::move(onPressed);
  return options;
}

// The movement form's frame: the sheet column's spacing, "salvar" 250 by
// 50 px in the middle.
FormFrameOptions movementFrame(StockMovimentationRegisterWidgetProvider* holder) {
  FormFrameOptions frame;
  frame.margins = {4, 4, 4, 4};
  frame.spacing = 10;
  // The frame makes this button itself; its width is set in the widget's constructor through
  // saveButton().
  frame.buttons = FormButtons::save;
  frame.buttonsAlignment = Qt::AlignHCenter;
  return savingFrame(holder, std::move(frame));
}

// The action button, centred on its own row.
ButtonApp* addActionButton(QVBoxLayout* column, ButtonApp::Options options, const QString& name,
                           QWidget* form) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* button = new ButtonApp(std::move(options), form);
  button->setObjectName(name);
  row->addWidget(button);
  row->addStretch(1);
  column->addLayout(row);
  return button;
}

}  // namespace

QColor stockExitColor() {
  // Read from the current theme on each call, so the next refresh() picks up a changed theme. The
  // entry colour is a constant instead.
  return KitTheme::current().error;
}

QString stockNumberText(double value) {
  return NumberText::plain(value);
}

StockMovimentationRegisterWidget::StockMovimentationRegisterWidget(
    StockMovimentationRegisterWidgetProvider* provider, QWidget* parent)
    : FormFrame(movementFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("stockMovimentationRegister"));
  // The provider becomes a child of the form and is destroyed with it, so the caller must not
  // delete it.
  provider_->setParent(this);
  QVBoxLayout* column = body();
  const QList<QPushButton*> chips =
      addTypeChips(column, this,
                   {{"entrada_de_estoque", QStringLiteral("entryChip"),
                     [this] { provider_->setType(StockMovimentationType::entry); }},
                    {"baixa_de_estoque", QStringLiteral("exitChip"),
                     [this] { provider_->setType(StockMovimentationType::exit); }}});
  // Relies on the order of the list above: entry first, exit second.
  entry_ = chips.at(0);
  exit_ = chips.at(1);
  productSlot_ = addProductSlot(column, this);
  productError_ = form::errorLine(this);
  productError_->setObjectName(QStringLiteral("productError"));
  column->addWidget(productError_);
  stockBox_ = new QFrame(this);
  stockBox_->setObjectName(QStringLiteral("stockBox"));
  // The rule names the box by its object name. A rule for every QFrame would also draw the border
  // around the labels inside, as QLabel is a QFrame.
  stockBox_->setStyleSheet(
      QStringLiteral("#stockBox{background:#F4F6F8;border:1px solid #E2E5EA;border-radius:8px;}"));
  auto* stockRow = new QHBoxLayout(stockBox_);
  stockRow->setContentsMargins(12, 8, 12, 8);
  stockRow->addWidget(form::text(Translations::tr("estoque"), 14, 600, form::kDarkGrey, stockBox_));
  stock_ = form::text(QString(), 15, 700, QColor::fromRgba(0xFF232323), stockBox_);
  stock_->setObjectName(QStringLiteral("productStock"));
  stockRow->addStretch(1);
  stockRow->addWidget(stock_);
  column->addWidget(stockBox_);

  column->addWidget(form::sectionLabel(Translations::tr("quantidade"), this));
  InputApp::Options quantity;
  // The field works on the provider's own controller and focus node, so the typed text lives in
  // the provider and refresh() has only the error to set.
  quantity.controller = &provider_->quantity().controller;
  quantity.focusNode = &provider_->quantity().focus;
  quantity.hint = QStringLiteral("0");
  // No filter: the field keeps what was typed ("12,5" too), so the form's
  // check decides, not a dropped character.
  quantity.keyboardType = InputApp::KeyboardType::number;
  quantity_ = new InputApp(quantity, this);
  quantity_->setObjectName(QStringLiteral("quantityField"));
  column->addWidget(quantity_);

  // Made empty because its words depend on the movement's type; refresh() fills it in.
  reasonLabel_ = form::sectionLabel(QString(), this);
  reasonLabel_->setObjectName(QStringLiteral("reasonLabel"));
  column->addWidget(reasonLabel_);
  InputApp::Options reason;
  reason.controller = &provider_->reason().controller;
  reason.focusNode = &provider_->reason().focus;
  reason.hint = Translations::tr("digite_aqui");
  reason.maxLines = 3;
  reason.maxLength = 200;
  reason.textCapitalization = InputApp::TextCapitalization::sentences;
  reason_ = new InputApp(reason, this);
  reason_->setObjectName(QStringLiteral("reasonField"));
  column->addWidget(reason_);

  notice_ = form::text(Translations::tr("movimento_de_estoque_pode_ter_sido_registrado"), 13, 600,
                       form::kOrange, this);
  notice_->setObjectName(QStringLiteral("mayHaveBeenRecorded"));
  column->addWidget(notice_);

  // Changes a copy of the button's present options, so the text and action given by the frame stay
  // as they are and only the width differs.
  ButtonApp::Options save = saveButton()->options();
  save.width = 250;
  saveButton()->setOptions(save);
  saveButton()->setObjectName(QStringLiteral("saveMovement"));

  // Linked last, because refresh() touches the widgets built above and would meet null pointers if
  // it ran earlier.
  holderLink_.follow(this, provider_, &StockMovimentationRegisterWidget::refresh);
}

void StockMovimentationRegisterWidget::refresh() {
  const bool entry = provider_->type() == StockMovimentationType::entry;
  styleTypeChip(entry_, kStockEntryColor, entry, true);
  styleTypeChip(exit_, stockExitColor(), !entry, true);
  const std::optional<Product>& product = provider_->product();
  const QString name = product ? product->name : QString();
  // The field is rebuilt only when the name it shows changes, so a change elsewhere in the form
  // doesn't replace it. productShown_ covers the first run: with no product the name is empty,
  // just like the initial shownProduct_, and without the flag no field would be made. Two products
  // with the same name can share the field, since it shows nothing else and its tap doesn't depend
  // on the product.
  if (!productShown_ || name != shownProduct_) {
    productShown_ = true;
    shownProduct_ = name;
    showProductField(
        productSlot_, product, [this] { provider_->openProductSelection(); }, exit_);
  }
  form::setError(productError_, provider_->productError());
  // The stock box is hidden without a product, and its old text is left alone since there is no
  // stock to read.
  stockBox_->setVisible(product.has_value());
  if (product) stock_->setText(stockNumberText(product->stock));
  product_form::setFieldError(quantity_, provider_->quantity().error);
  reasonLabel_->setText(Translations::tr(entry ? "motivo_da_entrada" : "motivo_da_retirada"));
  product_form::setFieldError(reason_, provider_->reason().error);
  // After a lost reply: "may have been recorded" until the history is read,
  // then "recorded" with the form cleared when the history shows it.
  notice_->setText(Translations::tr(provider_->wasRecorded()
                                        ? "movimento_de_estoque_registrado_resposta_perdida"
                                        : "movimento_de_estoque_pode_ter_sido_registrado"));
  // Either flag shows the notice. If both are set, the text chosen above is the "recorded" one.
  notice_->setVisible(provider_->mayHaveBeenRecorded() || provider_->wasRecorded());
  setBusy(provider_->isLoading());
}

void pickStockProduct(AppScope& scope, QWidget* context,
                      std::function<bool(const Product&)> onPick) {
  if (context == nullptr) return;
  // The pick callback has to close a dialog that is opened only after the callback is built, so
  // both share this cell.
  auto picker = std::make_shared<QPointer<QDialog>>();
  ProductPickerRequest request;
  request.justSelectProduct = true;
  request.onSelectProduct = [picker, onPick = std::move(onPick)](const Product& product) {
    // The picker closes only if onPick accepts the product; when it returns false the dialog stays
    // open for another choice. The cell is checked last, as it is null once the dialog has been
    // deleted.
    if (onPick && onPick(product) && *picker) closePicker(*picker);
  };
  *picker = openProductPicker(scope, context, std::move(request));
}

BottomSheetDialog* StockMovimentationsUtils::addStock(AppScope& scope, QWidget* context,
                                                      StockMovementSaved onSaved,
                                                      std::optional<Product> product,
                                                      std::function<void()> onUnknown) {
  // Fetched before the try block so the catch can use it. It may be null, in which case the toast
  // is skipped.
  Feedback* feedback = scope.find<Feedback>();
  try {
    StockMovimentationRegisterWidgetProvider::Deps deps;
    deps.api = &scope.get<Api>();
    deps.feedback = feedback;
    deps.onUnknown = std::move(onUnknown);
    // The pick callback keeps this bare pointer, so the scope must outlive the sheet.
    AppScope* scopePtr = &scope;
    auto sheetRef = std::make_shared<QPointer<QWidget>>();
    deps.pickProduct = [scopePtr, sheetRef](std::function<bool(const Product&)> onPick) {
      // The sheet is the picker's parent widget. Before it is set, or after it is deleted, the
      // cell is null and no picker opens.
      if (*sheetRef) pickStockProduct(*scopePtr, *sheetRef, std::move(onPick));
    };
    // The form lets the user pick another product than the opener's: that
    // product's movement reaches the opener as saved without a record, so
    // its new stock is never taken for the opener's product.
    const qint64 openedFor = product ? product->id : 0;
    // The forwarding callback asks the provider which product was sent, but the provider's
    // constructor needs that callback first, so the pointer is filled in afterwards.
    auto holderRef = std::make_shared<QPointer<StockMovimentationRegisterWidgetProvider>>();
    StockMovementSaved forward = [onSaved = std::move(onSaved), openedFor,
                                  holderRef](const std::optional<StockMovimentation>& saved) {
      if (!onSaved) return;
      // Opened for product 7 and sent for 9, the opener gets an empty record; sent for 7, it gets
      // the saved one.
      const bool other = openedFor > 0 && *holderRef && (*holderRef)->sentProductId() != openedFor;
      onSaved(other ? std::nullopt : saved);
    };
    auto* holder = new StockMovimentationRegisterWidgetProvider(std::move(deps), std::move(forward),
                                                                std::move(product));
    *holderRef = holder;
    // From here the form owns the provider, through setParent in its constructor.
    auto* content = new StockMovimentationRegisterWidget(holder);
    BottomSheetOptions options;
    options.iconName = QStringLiteral("cart");
    BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
        content, context, Translations::tr("movimentacoes_de_estoque"), options);
    if (sheet) sheet->setObjectName(QStringLiteral("stockMovimentationSheet"));
    *sheetRef = sheet;
    return sheet;
  } catch (const std::exception& error) {
    if (feedback) feedback->toast(QString::fromUtf8(error.what()));
  }
  // Reached only after an exception was caught, so the caller has to be ready for a null sheet.
  return nullptr;
}

StockMovimentationFilterWidget::StockMovimentationFilterWidget(
    StockMovimentationFilterWidgetProvider* provider, std::function<void()> close, QWidget* parent)
    : QWidget(parent), provider_(provider), close_(std::move(close)) {
  setObjectName(QStringLiteral("stockMovimentationFilter"));
  provider_->setParent(this);
  QVBoxLayout* column = sheetColumn(this);
  QList<TypeChoice> choices;
  // The order here fixes the chips' indexes that refresh() uses: all, entry, exit. An empty type
  // is the choice of all movements.
  const std::pair<const char*, std::optional<StockMovimentationType>> types[] = {
      {"todos", std::nullopt},
      {"entrada_de_estoque", StockMovimentationType::entry},
      {"baixa_de_estoque", StockMovimentationType::exit}};
  for (const auto& [key, type] : types) {
    // The chip's callback runs long after this local array is gone, so it captures a copy of the
    // type.
    const std::optional<StockMovimentationType> choice = type;
    choices.append({key, QStringLiteral("typeChip_") + QString::fromLatin1(key),
                    [this, choice] { provider_->selectType(choice); }});
  }
  chips_ = addTypeChips(column, this, choices);
  productSlot_ = addProductSlot(column, this);

  FilterPeriodCallbacks period;
  // The period's callbacks hold the filter's provider weakly. The two providers are separate
  // children of this widget, and a late callback then finds null instead of a deleted object.
  QPointer<StockMovimentationFilterWidgetProvider> holder(provider_);
  period.onStart = [holder](const QString& start) {
    if (holder) holder->setStart(start);
  };
  period.onEnd = [holder](const QString& end) {
    if (holder) holder->setEnd(end);
  };
  periodProvider_ = new FilterStartEndDateProvider(std::move(period), false, {}, nullptr, this);
  period_ = new FilterStartEndDate(periodProvider_, this);
  column->addWidget(period_);

  const auto apply = [this] {
    // When onSave returns false, the filter stays open.
    if (provider_->onSave()) {
      // Closing may destroy this widget and close_ with it, so the function is run from a local
      // copy.
      const auto close = close_;
      if (close) close();
    }
  };
  search_ = addActionButton(column, actionOptions("buscar", apply),
                            QStringLiteral("searchMovements"), this);
  // Linked after the chips and the slot exist, since refresh() reads both.
  holderLink_.follow(this, provider_, &StockMovimentationFilterWidget::refresh);
}

void StockMovimentationFilterWidget::refresh() {
  const std::optional<StockMovimentationType>& type = provider_->selectedType();
  // No type lights the first chip. An empty optional equals neither entry nor exit, so exactly one
  // chip is chosen for each of the three states.
  styleTypeChip(chips_.at(0), form::primaryColor(), !type, false);
  styleTypeChip(chips_.at(1), kStockEntryColor, type == StockMovimentationType::entry, false);
  styleTypeChip(chips_.at(2), stockExitColor(), type == StockMovimentationType::exit, false);
  // The field is made again on each refresh here, with no check of the name shown. It takes its
  // place in the Tab order after the last chip.
  showProductField(
      productSlot_, provider_->filter().product, [this] { provider_->openProductSelection(); },
      chips_.last());
}

}  // namespace zunaro
