#include "widgets/categories/category_register_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/category_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/switch_app.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

// A heading, its switch and the switch's description under it.
SwitchApp* switchBlock(const char* heading, const char* description,
                       std::function<void(bool)> onChanged, QVBoxLayout* column, QWidget* parent) {
  column->addWidget(form::sectionLabel(Translations::tr(heading), parent));
  SwitchAppOptions options;
  options.label = Translations::tr(description);
  options.onChanged = std::move(onChanged);
  auto* row = new SwitchApp(options, parent);
  column->addWidget(row);
  return row;
}

FormFrameOptions categoryFrame(CategoryRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 20};
  frame.buttons = FormButtons::save;
  frame.buttonsAlignment = Qt::AlignHCenter;
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  return frame;
}

}  // namespace

CategoryRegisterWidget::CategoryRegisterWidget(CategoryRegisterWidgetProvider* provider,
                                               QWidget* parent)
    : FormFrame(categoryFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("categoryRegisterWidget"));
  provider_->setParent(this);
  QVBoxLayout* column = body();

  column->addWidget(form::text(Translations::tr("cadastro_de_categorias"), 18, 700,
                               QColor::fromRgba(0xFF232323), this));
  column->addWidget(
      form::text(Translations::tr("descricao_e_icone_categoria"), 14, 400, form::kDarkGrey, this));

  column->addWidget(form::sectionLabel(Translations::tr("icone"), this));
  auto* iconRow = new QHBoxLayout;
  iconRow->setSpacing(10);
  InputApp::Options iconOptions;
  iconOptions.controller = &provider_->icon().controller;
  iconOptions.focusNode = &provider_->icon().focus;
  iconOptions.hint = QStringLiteral("🍔");
  iconOptions.textStyle = KitTextStyle{};
  iconOptions.textStyle->size = 26;
  iconOptions.hintStyle = KitTextStyle{};
  iconOptions.hintStyle->size = 26;
  iconOptions.hintStyle->color = QColor::fromRgba(0xFFBAB6B6);
  // One character: one emoji, however many code units it takes; the first
  // one typed or pasted is kept.
  iconOptions.inputFormatters = {[](const QString&, const QString& after) {
    return CategoryRegisterWidgetProvider::firstGrapheme(after);
  }};
  icon_ = new InputApp(iconOptions, this);
  icon_->setObjectName(QStringLiteral("iconField"));
  iconRow->addWidget(icon_, 7);
  emoji_ = form::button(Translations::tr("emoji"), form::ButtonKind::outlined, this);
  emoji_->setObjectName(QStringLiteral("emojiButton"));
  emoji_->setMinimumHeight(48);
  connect(emoji_, &QPushButton::clicked, this, [this] { provider_->openEmoji(); });
  iconRow->addWidget(emoji_, 2);
  column->addLayout(iconRow);

  column->addWidget(form::sectionLabel(Translations::tr("descricao"), this));
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->name().controller;
  nameOptions.focusNode = &provider_->name().focus;
  nameOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  nameOptions.onSubmitted = [this](const QString&) { fireAndForget(provider_->save()); };
  name_ = new InputApp(nameOptions, this);
  name_->setObjectName(QStringLiteral("nameField"));
  column->addWidget(name_);

  CategoryRegisterWidgetProvider* holder = provider_;
  active_ = switchBlock(
      "categoriaAtiva", "categoriaAtivaDescricao",
      [holder](bool value) { holder->setActiveOnMenu(value); }, column, this);
  active_->setObjectName(QStringLiteral("activeOnMenu"));
  online_ = switchBlock(
      "exibe_no_cardapio_digital", "clientes_podem_ver_categoria_no_cardapio_delivery",
      [holder](bool value) { holder->setShowOnOnlineMenu(value); }, column, this);
  online_->setObjectName(QStringLiteral("showOnOnlineMenu"));
  table_ = switchBlock(
      "exibe_no_cardapio_da_mesa", "clientes_podem_ver_categoria_no_cardapio_da_mesa",
      [holder](bool value) { holder->setShowOnMenuTable(value); }, column, this);
  table_->setObjectName(QStringLiteral("showOnMenuTable"));

  saveButton()->setObjectName(QStringLiteral("saveCategory"));
  ButtonApp::Options saveOptions = saveButton()->options();
  saveOptions.width = 200;
  saveButton()->setOptions(saveOptions);
  column->addSpacing(6);

  holderLink_.follow(this, provider_, &CategoryRegisterWidget::refresh);
}

void CategoryRegisterWidget::refresh() {
  product_form::setFieldError(name_, provider_->name().error.value_or(QString()));
  product_form::setFieldError(icon_, provider_->icon().error.value_or(QString()));
  active_->setValue(provider_->activeOnMenu());
  online_->setValue(provider_->showOnOnlineMenu());
  table_->setValue(provider_->showOnMenuTable());
  setBusy(provider_->isLoading());
}

KitDialog* CategoryRegisterWidget::open(QWidget* context,
                                        CategoryRegisterWidgetProvider* provider) {
  FormFrame::DialogOptions dialog;
  dialog.objectName = QStringLiteral("categoryRegister");
  dialog.title = Translations::tr("cadastro_de_categorias");
  dialog.closeName = QStringLiteral("closeCategoryRegister");
  dialog.minWidth = 480;
  dialog.maxWidth = 600;
  return FormFrame::openDialog(context, dialog, [provider](KitDialog* shell) {
    return new CategoryRegisterWidget(provider, shell->card());
  });
}

}  // namespace zunaro
