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
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_picker_opener.h"

namespace zunaro {

namespace {

namespace form = payment_form;

QString stockTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// A choice chip in its colour: chosen, filled circle and bold text.
void styleTypeChip(QPushButton* chip, const QColor& colour, bool chosen, bool withCircle) {
  QColor fill = colour;
  fill.setAlphaF(chosen ? 0.12f : 0.0f);
  chip->setStyleSheet(
      QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;padding:10px 12px;"
                     "background:%2;color:%3;font-size:14px;font-weight:%4;}")
          .arg(chosen ? colour.name() : QStringLiteral("#D5D8DD"), fill.name(QColor::HexArgb),
               chosen ? colour.name() : QStringLiteral("#444444"),
               chosen ? QStringLiteral("700") : QStringLiteral("400")));
  if (withCircle) {
    chip->setIcon(QIcon(KitPainting::tinted(
        KitPainting::icon(chosen ? QStringLiteral("check_circle") : QStringLiteral("circle")), 18,
        chosen ? colour : QColor::fromRgba(0xFF9A9A9A), 2.0)));
  }
}

QPushButton* typeChip(const QString& text, QWidget* parent) {
  auto* chip = new QPushButton(text, parent);
  chip->setCursor(Qt::PointingHandCursor);
  chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return chip;
}

}  // namespace

QColor stockExitColor() {
  return KitTheme::current().error;
}

QString stockNumberText(double value) {
  return Convert::textForm(Json(value));
}

StockMovimentationRegisterWidget::StockMovimentationRegisterWidget(
    StockMovimentationRegisterWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("stockMovimentationRegister"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(10);

  column->addWidget(form::sectionLabel(stockTr("tipo"), this));
  auto* chips = new QHBoxLayout;
  entry_ = typeChip(stockTr("entrada_de_estoque"), this);
  entry_->setObjectName(QStringLiteral("entryChip"));
  exit_ = typeChip(stockTr("baixa_de_estoque"), this);
  exit_->setObjectName(QStringLiteral("exitChip"));
  connect(entry_, &QPushButton::clicked, this,
          [this] { provider_->setType(StockMovimentationType::entry); });
  connect(exit_, &QPushButton::clicked, this,
          [this] { provider_->setType(StockMovimentationType::exit); });
  chips->addWidget(entry_, 1);
  chips->addWidget(exit_, 1);
  column->addLayout(chips);

  column->addWidget(form::sectionLabel(stockTr("produto"), this));
  productSlot_ = new QWidget(this);
  productSlot_->setObjectName(QStringLiteral("productField"));
  productLayout_ = new QVBoxLayout(productSlot_);
  productLayout_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(productSlot_);
  productError_ = form::errorLine(this);
  productError_->setObjectName(QStringLiteral("productError"));
  column->addWidget(productError_);
  stockBox_ = new QFrame(this);
  stockBox_->setObjectName(QStringLiteral("stockBox"));
  stockBox_->setStyleSheet(
      QStringLiteral("#stockBox{background:#F4F6F8;border:1px solid #E2E5EA;border-radius:8px;}"));
  auto* stockRow = new QHBoxLayout(stockBox_);
  stockRow->setContentsMargins(12, 8, 12, 8);
  stockRow->addWidget(form::text(stockTr("estoque"), 14, 600, form::kDarkGrey, stockBox_));
  stock_ = form::text(QString(), 15, 700, QColor::fromRgba(0xFF232323), stockBox_);
  stock_->setObjectName(QStringLiteral("productStock"));
  stockRow->addStretch(1);
  stockRow->addWidget(stock_);
  column->addWidget(stockBox_);

  column->addWidget(form::sectionLabel(stockTr("quantidade"), this));
  InputApp::Options quantity;
  quantity.controller = &provider_->quantity();
  quantity.focusNode = &provider_->quantityFocus();
  quantity.hint = QStringLiteral("0");
  // No filter: the field keeps what was typed ("12,5" too), so the form's
  // check decides, not a dropped character.
  quantity.keyboardType = InputApp::KeyboardType::number;
  quantity_ = new InputApp(quantity, this);
  quantity_->setObjectName(QStringLiteral("quantityField"));
  column->addWidget(quantity_);

  reasonLabel_ = form::sectionLabel(QString(), this);
  reasonLabel_->setObjectName(QStringLiteral("reasonLabel"));
  column->addWidget(reasonLabel_);
  InputApp::Options reason;
  reason.controller = &provider_->reason();
  reason.focusNode = &provider_->reasonFocus();
  reason.hint = stockTr("digite_aqui");
  reason.maxLines = 3;
  reason.maxLength = 200;
  reason.textCapitalization = InputApp::TextCapitalization::sentences;
  reason_ = new InputApp(reason, this);
  reason_->setObjectName(QStringLiteral("reasonField"));
  column->addWidget(reason_);

  notice_ = form::text(stockTr("movimento_de_estoque_pode_ter_sido_registrado"), 13, 600,
                       form::kOrange, this);
  notice_->setObjectName(QStringLiteral("mayHaveBeenRecorded"));
  column->addWidget(notice_);

  auto* saveRow = new QHBoxLayout;
  saveRow->addStretch(1);
  ButtonApp::Options save;
  save.text = stockTr("salvar");
  save.width = 250;
  save.height = 50;
  save.onPressed = [this] { fireAndForget(provider_->save()); };
  save_ = new ButtonApp(save, this);
  save_->setObjectName(QStringLiteral("saveMovement"));
  saveRow->addWidget(save_);
  saveRow->addStretch(1);
  column->addLayout(saveRow);

  connect(provider_, &NotifierDefault::changed, this, &StockMovimentationRegisterWidget::refresh);
  refresh();
}

StockMovimentationRegisterWidget::~StockMovimentationRegisterWidget() {
  provider_->dispose();
}

void StockMovimentationRegisterWidget::refresh() {
  const bool entry = provider_->type() == StockMovimentationType::entry;
  styleTypeChip(entry_, kStockEntryColor, entry, true);
  styleTypeChip(exit_, stockExitColor(), !entry, true);
  const std::optional<Product>& product = provider_->product();
  const QString name = product ? product->name : QString();
  if (!productShown_ || name != shownProduct_) {
    productShown_ = true;
    shownProduct_ = name;
    while (QLayoutItem* item = productLayout_->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    InputClicable::Options options;
    options.onTap = [this] { provider_->openProductSelection(); };
    if (product) options.value = product->name;
    options.hint = stockTr("toque_para_selecionar");
    auto* field = new InputClicable(options, productSlot_);
    field->setObjectName(QStringLiteral("productPicker"));
    productLayout_->addWidget(field);
  }
  form::setError(productError_, provider_->productError());
  stockBox_->setVisible(product.has_value());
  if (product) stock_->setText(stockNumberText(product->stock));
  product_form::setFieldError(quantity_, provider_->quantityError());
  reasonLabel_->setText(stockTr(entry ? "motivo_da_entrada" : "motivo_da_retirada"));
  product_form::setFieldError(reason_, provider_->reasonError());
  // After a lost reply: "may have been recorded" until the history is read,
  // then "recorded" with the form cleared when the history shows it.
  notice_->setText(stockTr(provider_->wasRecorded()
                               ? "movimento_de_estoque_registrado_resposta_perdida"
                               : "movimento_de_estoque_pode_ter_sido_registrado"));
  notice_->setVisible(provider_->mayHaveBeenRecorded() || provider_->wasRecorded());
  if (saveBusy_ != provider_->isLoading()) {
    saveBusy_ = provider_->isLoading();
    ButtonApp::Options save;
    save.text = stockTr("salvar");
    save.width = 250;
    save.height = 50;
    save.isLoading = saveBusy_;
    save.onPressed = [this] { fireAndForget(provider_->save()); };
    save_->setOptions(save);
  }
}

void pickStockProduct(AppScope& scope, QWidget* context,
                      std::function<bool(const Product&)> onPick) {
  if (context == nullptr) return;
  auto picker = std::make_shared<QPointer<QDialog>>();
  ProductPickerRequest request;
  request.justSelectProduct = true;
  request.onSelectProduct = [picker, onPick = std::move(onPick)](const Product& product) {
    if (onPick && onPick(product) && *picker) closePicker(*picker);
  };
  *picker = openProductPicker(scope, context, std::move(request));
}

BottomSheetDialog* StockMovimentationsUtils::addStock(AppScope& scope, QWidget* context,
                                                      StockMovementSaved onSaved,
                                                      std::optional<Product> product,
                                                      std::function<void()> onUnknown) {
  Feedback* feedback = scope.find<Feedback>();
  try {
    StockMovimentationRegisterWidgetProvider::Deps deps;
    deps.api = &scope.get<Api>();
    deps.feedback = feedback;
    deps.onUnknown = std::move(onUnknown);
    AppScope* scopePtr = &scope;
    auto sheetRef = std::make_shared<QPointer<QWidget>>();
    deps.pickProduct = [scopePtr, sheetRef](std::function<bool(const Product&)> onPick) {
      if (*sheetRef) pickStockProduct(*scopePtr, *sheetRef, std::move(onPick));
    };
    auto* holder = new StockMovimentationRegisterWidgetProvider(std::move(deps), std::move(onSaved),
                                                                std::move(product));
    auto* content = new StockMovimentationRegisterWidget(holder);
    BottomSheetOptions options;
    options.iconName = QStringLiteral("cart");
    BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
        content, context, stockTr("movimentacoes_de_estoque"), options);
    if (sheet) sheet->setObjectName(QStringLiteral("stockMovimentationSheet"));
    *sheetRef = sheet;
    return sheet;
  } catch (const std::exception& error) {
    if (feedback) feedback->toast(QString::fromUtf8(error.what()));
  }
  return nullptr;
}

StockMovimentationFilterWidget::StockMovimentationFilterWidget(
    StockMovimentationFilterWidgetProvider* provider, std::function<void()> close, QWidget* parent)
    : QWidget(parent), provider_(provider), close_(std::move(close)) {
  setObjectName(QStringLiteral("stockMovimentationFilter"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(10);
  column->addWidget(form::sectionLabel(stockTr("tipo"), this));
  auto* chips = new QHBoxLayout;
  const std::pair<const char*, std::optional<StockMovimentationType>> types[] = {
      {"todos", std::nullopt},
      {"entrada_de_estoque", StockMovimentationType::entry},
      {"baixa_de_estoque", StockMovimentationType::exit}};
  for (const auto& [key, type] : types) {
    QPushButton* chip = typeChip(stockTr(key), this);
    chip->setObjectName(QStringLiteral("typeChip_") + QString::fromLatin1(key));
    const std::optional<StockMovimentationType> choice = type;
    connect(chip, &QPushButton::clicked, this, [this, choice] { provider_->selectType(choice); });
    chips->addWidget(chip, 1);
    chips_.append(chip);
  }
  column->addLayout(chips);
  column->addWidget(form::sectionLabel(stockTr("produto"), this));
  productSlot_ = new QWidget(this);
  productSlot_->setObjectName(QStringLiteral("productField"));
  productLayout_ = new QVBoxLayout(productSlot_);
  productLayout_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(productSlot_);

  FilterPeriodCallbacks period;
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

  auto* searchRow = new QHBoxLayout;
  searchRow->addStretch(1);
  ButtonApp::Options search;
  search.text = stockTr("buscar");
  search.width = 250;
  search.onPressed = [this] {
    if (provider_->onSave()) {
      const auto close = close_;
      if (close) close();
    }
  };
  search_ = new ButtonApp(search, this);
  search_->setObjectName(QStringLiteral("searchMovements"));
  searchRow->addWidget(search_);
  searchRow->addStretch(1);
  column->addLayout(searchRow);
  connect(provider_, &NotifierDefault::changed, this, &StockMovimentationFilterWidget::refresh);
  refresh();
}

StockMovimentationFilterWidget::~StockMovimentationFilterWidget() {
  provider_->dispose();
}

void StockMovimentationFilterWidget::refresh() {
  const std::optional<StockMovimentationType>& type = provider_->selectedType();
  styleTypeChip(chips_.at(0), form::primaryColor(), !type, false);
  styleTypeChip(chips_.at(1), kStockEntryColor, type == StockMovimentationType::entry, false);
  styleTypeChip(chips_.at(2), stockExitColor(), type == StockMovimentationType::exit, false);
  while (QLayoutItem* item = productLayout_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  InputClicable::Options options;
  options.onTap = [this] { provider_->openProductSelection(); };
  if (provider_->filter().product) options.value = provider_->filter().product->name;
  options.hint = stockTr("toque_para_selecionar");
  auto* field = new InputClicable(options, productSlot_);
  field->setObjectName(QStringLiteral("productPicker"));
  productLayout_->addWidget(field);
}

}  // namespace zunaro
