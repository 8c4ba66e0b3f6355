/*
 * Builds the category form on the frame's body and keeps it in step with its provider, which holds
 * the text controllers, the focus nodes and the switch values. Edits flow from the fields and
 * switches into the provider; its changes come back through the holder link to refresh(), which
 * sets errors, switches and the busy state. Saving goes through the provider too. Besides that,
 * the form paints its own emoji hint and places it over the empty icon field.
 */
#include "widgets/categories/category_register_widget.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/category_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// `text` drawn as a hint: grey and faded, whatever colours its glyphs have.
QLabel* fadedHint(const QString& text, int size, QWidget* parent) {
  auto* hint = new QLabel(parent);
  // The hint lies over the line edit, so clicks have to pass through it to reach the field.
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  const qreal ratio = parent->devicePixelRatioF();
  QFont font = KitPainting::font(size);
  const QSize box = QFontMetrics(font).size(Qt::TextSingleLine, text) + QSize(2, 2);
  // The image is sized in device pixels while the painter keeps working in logical ones: a 30 by
  // 36 box at ratio 2 becomes 60 by 72 pixels.
  QImage drawn(box * ratio, QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), box), Qt::AlignCenter, text);
  }
  // Premultiplied pixels hold colours already scaled by their alpha; in plain ARGB32 the grey and
  // the alpha can be set independently of each other below.
  drawn = drawn.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < drawn.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha == 0) continue;
      // Light grey, at a third of the glyph's own cover.
      const int grey = 150 + qGray(line[x]) / 3;
      // The grey runs from 150 for black to 235 for white (150 + 255 / 3), and a fully covered
      // pixel drops from alpha 255 to 85.
      line[x] = qRgba(grey, grey, grey, alpha / 3);
    }
  }
  hint->setPixmap(QPixmap::fromImage(drawn));
  return hint;
}

// A heading, its switch and the switch's description under it.
SwitchApp* switchBlock(const char* heading, const char* description,
                       std::function<void(bool)> onChanged, QVBoxLayout* column, QWidget* parent) {
  column->addWidget(form::sectionLabel(Translations::tr(heading), parent));
  // No starting value is set here; refresh() gives the switch the provider's.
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
  // This runs before the base class is built, when provider_ is not set yet, so the callback
  // captures the provider itself.
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  return frame;
}

}  // namespace

CategoryRegisterWidget::CategoryRegisterWidget(CategoryRegisterWidgetProvider* provider,
                                               QWidget* parent)
    : FormFrame(categoryFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("categoryRegisterWidget"));
  // The form becomes the Qt parent and deletes the provider with itself, so the provider must be
  // allocated with new.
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
  // The hint is drawn by iconHint(): a colour emoji ignores the hint colour
  // and would look like an icon already chosen.
  iconOptions.textStyle = KitTextStyle{};
  iconOptions.textStyle->size = 26;
  iconOptions.onSubmitted = [this](const QString&) { save(); };
  // One character: one emoji, however many code units it takes; the first
  // one typed or pasted is kept.
  iconOptions.inputFormatters = {[](const QString&, const QString& after) {
    // A length limit of 1 would not do: 🍔 alone takes two UTF-16 code units and would be cut in
    // half.
    return CategoryRegisterWidgetProvider::firstGrapheme(after);
  }};
  icon_ = new InputApp(iconOptions, this);
  icon_->setObjectName(QStringLiteral("iconField"));
  // The size of 26 matches the field's text, so the hint is as large as a typed emoji would be.
  iconHint_ = fadedHint(QStringLiteral("🍔"), 26, icon_->lineEdit());
  iconHint_->setObjectName(QStringLiteral("iconHint"));
  icon_->lineEdit()->installEventFilter(this);
  // textChanged also fires for text set from code, so the hint goes away whether the icon is typed
  // or filled in.
  connect(icon_->lineEdit(), &QLineEdit::textChanged, this, [this] { placeIconHint(); });
  iconRow->addWidget(icon_, 7);
  emoji_ = form::button(Translations::tr("emoji"), form::ButtonKind::outlined, this);
  emoji_->setObjectName(QStringLiteral("emojiButton"));
  emoji_->setMinimumHeight(48);
  // Enter after a pick saves the form; it never opens the sheet again.
  emoji_->setAutoDefault(false);
  connect(emoji_, &QPushButton::clicked, this, [this] { provider_->openEmoji(); });
  iconRow->addWidget(emoji_, 2);
  column->addLayout(iconRow);

  column->addWidget(form::sectionLabel(Translations::tr("descricao"), this));
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->name().controller;
  nameOptions.focusNode = &provider_->name().focus;
  nameOptions.textCapitalization = InputApp::TextCapitalization::sentences;
  nameOptions.onSubmitted = [this](const QString&) { save(); };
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
  // Starting from the button's current options keeps the rest of what the frame set; the width
  // alone changes.
  ButtonApp::Options saveOptions = saveButton()->options();
  saveOptions.width = 200;
  saveButton()->setOptions(saveOptions);
  // In a short window the fields scroll and "salvar" stays in view under
  // them, as the pair of the other editors does.
  KitDialog::markActionRow(saveButton());
  column->addSpacing(6);

  // Comes after all fields and switches are created, because refresh() uses them without a null
  // check.
  holderLink_.follow(this, provider_, &CategoryRegisterWidget::refresh);
  // There may have been no text change or resize yet, so the hint is placed once by hand.
  placeIconHint();
}

bool CategoryRegisterWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == icon_->lineEdit() && event->type() == QEvent::Resize) placeIconHint();
  return FormFrame::eventFilter(watched, event);
}

void CategoryRegisterWidget::placeIconHint() {
  QLineEdit* line = icon_->lineEdit();
  iconHint_->setVisible(line->text().isEmpty());
  iconHint_->adjustSize();
  // Where the text starts: the field's margins and the line's own 2 px.
  const int left = line->contentsMargins().left() + line->textMargins().left() + 2;
  // Centres the hint vertically: in a 48-pixel line a 36-pixel hint starts at 6.
  iconHint_->move(left, (line->height() - iconHint_->height()) / 2);
}

void CategoryRegisterWidget::refresh() {
  // A missing error is passed on as an empty string, so the field is also updated once its error
  // is gone.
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
  // The form is built inside the dialog's card and takes the provider over there, so the caller
  // must not delete it afterwards.
  return FormFrame::openDialog(context, dialog, [provider](KitDialog* shell) {
    return new CategoryRegisterWidget(provider, shell->card());
  });
}

}  // namespace zunaro
