/*
 * Builds the company registration form and keeps it in step with its provider, which holds the
 * values and runs the pickers and the save. Edits flow into the provider through shared
 * controllers, signals and tap callbacks; its change notifications come back through one refresh
 * that updates what differs. The constructor lays out empty slots for the country and colour
 * fields, and the first refresh fills them. Once the screen sits inside a route page, it also
 * installs a guard that asks the provider whether the user may leave.
 */
#include "pages/company/company_registration_screen.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "pages/users/user_registration_screen.h"
#include "routes/route_page.h"
#include "translations/translations.h"
#include "utils/document_mask_formatter.h"
#include "utils/fire_and_forget.h"
#include "widgets/company/color_picker_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/phone_number_field.h"

namespace zunaro {
namespace {

constexpr int kRegistrationContentWidth = 720;
constexpr int kRegistrationLogoSide = 150;

QString companyRegistrationText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// The logo square: the chosen picture filling it with a pencil badge, or a
// placeholder inviting to add one.
class RegistrationLogoTile : public QAbstractButton {
 public:
  explicit RegistrationLogoTile(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("logoTile"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kRegistrationLogoSide, kRegistrationLogoSide);
  }

  void setPicture(const QByteArray& bytes) {
    // The screen hands over the logo bytes at every provider change, so equal bytes return early
    // to avoid decoding and repainting the same picture on, say, a phone edit.
    if (bytes == bytes_) return;
    bytes_ = bytes;
    // Empty or undecodable bytes give a null image, which paintEvent shows as the placeholder.
    picture_ = QImage::fromData(bytes);
    update();
  }
  bool showsPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset puts the 1 px dashed outline on pixel centres: the box runs from 0.5 to
    // 149.5, so the stroke fills whole pixels and isn't cut at the widget's edge.
    const QRectF box(0.5, 0.5, kRegistrationLogoSide - 1, kRegistrationLogoSide - 1);
    QPainterPath rounded;
    rounded.addRoundedRect(box, 16, 16);
    if (!picture_.isNull()) {
      p.save();
      p.setClipPath(rounded);
      // Cover fit, worked out in device pixels: the picture is enlarged or reduced until both
      // sides reach the tile, then the overflow is trimmed equally from both ends. At ratio 2 the
      // tile needs 300x300, so an 800x400 picture becomes 600x300 and the source rectangle starts
      // at x = 150.
      const QImage cover = picture_.scaled(
          size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      const QSizeF side = QSizeF(size()) * devicePixelRatioF();
      p.drawImage(
          box, cover,
          QRectF(QPointF((cover.width() - side.width()) / 2, (cover.height() - side.height()) / 2),
                 side));
      // Lifts the rounded clip before the badge is drawn, so that the clip holds for the picture
      // alone.
      p.restore();
      const QRectF badge(kRegistrationLogoSide - 40, kRegistrationLogoSide - 40, 34, 34);
      p.setPen(QPen(Qt::white, 2));
      p.setBrush(KitTheme::current().primary);
      p.drawEllipse(badge);
      p.drawPixmap(badge.center() - QPointF(9, 9),
                   KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 18, Qt::white,
                                       devicePixelRatioF()));
      return;
    }
    p.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, Qt::DashLine));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawPath(rounded);
    const QColor grey(0x7A, 0x7A, 0x7A);
    // The 40 px icon starts at x = 55 and ends at y = 80, leaving 10 px above the caption's
    // rectangle, which starts at 90.
    p.drawPixmap(QPointF((kRegistrationLogoSide - 40) / 2.0, 40),
                 KitPainting::tinted(KitPainting::icon(QStringLiteral("camera")), 40, grey,
                                     devicePixelRatioF()));
    p.setPen(grey);
    p.setFont(KitPainting::font(14, 600));
    p.drawText(QRectF(0, 90, kRegistrationLogoSide, 30), Qt::AlignCenter,
               companyRegistrationText("adicionar_logo"));
  }

 private:
  QByteArray bytes_;
  QImage picture_;
};

// An icon and a label over a field; the label is handed back for texts
// that change.
QWidget* registrationFieldTitle(const QPixmap& icon, const QString& text, QWidget* parent,
                                QLabel** label = nullptr) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 12, 0, 4);
  layout->setSpacing(8);
  auto* mark = new QLabel(row);
  mark->setPixmap(icon);
  layout->addWidget(mark);
  auto* caption = new QLabel(text, row);
  // Plain text keeps QLabel from reading a caption that looks like markup as rich text.
  caption->setTextFormat(Qt::PlainText);
  caption->setFont(KitPainting::font(15, 600));
  caption->setStyleSheet(QStringLiteral("color: #232323;"));
  layout->addWidget(caption, 1);
  // Callers with a fixed caption leave `label` out; the document field passes one because its
  // caption follows the document kind.
  if (label != nullptr) *label = caption;
  return row;
}

QPixmap registrationIcon(const char* name, QWidget* parent) {
  // The icon is 20 logical pixels, tinted for the parent's pixel ratio; that ratio is read once,
  // when the title is built.
  return KitPainting::tinted(KitPainting::icon(QString::fromLatin1(name)), 20,
                             QColor::fromRgba(0xFF232323), parent->devicePixelRatioF());
}

// The kit's country chooser over the main window.
QCoro::Task<void> registrationCountryPicker(QList<CountryOption> countries,
                                            std::function<void(const CountryOption&)> onPick) {
  // The parameters are taken by value because this is a coroutine: its frame then owns the list
  // and the callback instead of referring to the caller's objects across the suspension below.
  auto* picker = new CountryPickerDialog(std::move(countries));
  picker->setObjectName(QStringLiteral("companyCountryPicker"));
  QObject::connect(picker, &CountryPickerDialog::countryChosen, picker,
                   [onPick = std::move(onPick)](const CountryOption& country) {
                     if (onPick) onPick(country);
                   });
  // The dialog's integer result is dropped, since the choice arrives through countryChosen.
  // Closing the dialog without that signal therefore leaves onPick uncalled.
  QCoro::Task<int> shown = DialogService::instance().show(picker);
  co_await std::move(shown);
}

// The position in this list is the colour's index throughout the screen: the slots, the colour
// array and the switch in rebuildColorField use the same order, so a reordering has to touch them
// all.
const char* const kRegistrationColorKeys[4] = {"cor_primaria", "cor_secundaria", "cor_terciaria",
                                               "demais_detalhes"};

}  // namespace

CompanyRegistrationScreen::CompanyRegistrationScreen(CompanyRegistrationScreenDeps deps,
                                                     QWidget* parent)
    : QWidget(parent), deps_(deps) {
  setObjectName(QStringLiteral("CompanyRegistrationScreen"));
  CompanyRegistrationDeps holderDeps;
  holderDeps.api = deps.api;
  holderDeps.auth = deps.auth;
  holderDeps.theme = deps.theme;
  holderDeps.feedback = deps.feedback;
  const FileAccess files = deps.files;
  // The picker callbacks hold a QPointer rather than `this`, so once the screen is destroyed they
  // pass a null parent instead of a dangling one.
  QPointer<QWidget> self(this);
  holderDeps.pickLogo = [files, self] { return pickAndCropPhoto(files, self); };
  holderDeps.pickCountry = &registrationCountryPicker;
  Feedback* feedback = deps.feedback;
  holderDeps.pickColor = [self, feedback](QString title, QColor colour,
                                          std::function<void(const QColor&)> onSelect) {
    // The argument order changes here: the provider's callback has the colour before the select
    // handler, while openColorPicker takes the handler first.
    return openColorPicker(self, std::move(title), std::move(onSelect), colour, feedback);
  };
  provider_ = new CompanyRegistrationScreenProvider(std::move(holderDeps), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = companyRegistrationText("cadastrar_empresa");
  toolbar.hideBackButton = true;
  toolbar.hideUpdate = true;
  toolbar.showUserMenu = true;
  toolbar.deps = deps.toolbar;
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("registrationScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(16, 20, 16, 28);
  auto* content = new QWidget(page);
  // The content takes the width first, up to 720 px, and the two zero-stretch spacers share what
  // is left. With 1000 px between the margins, each side gets 140 px; a narrower window leaves the
  // content the full width.
  content->setMaximumWidth(kRegistrationContentWidth);
  centred->addStretch(0);
  centred->addWidget(content, 1, Qt::AlignTop);
  centred->addStretch(0);
  scroll->setWidget(page);
  column->addWidget(scroll, 1);
  auto* form = new QVBoxLayout(content);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(4);

  // The banner saying why the screen is there.
  auto* banner = new QFrame(content);
  banner->setObjectName(QStringLiteral("registrationBanner"));
  QColor tint = KitTheme::current().primary;
  tint.setAlphaF(0.08);
  // HexArgb keeps the 8% alpha in the colour text; the default name format would drop it and paint
  // a solid banner. The object-name selector keeps the background and radius off the labels
  // inside.
  banner->setStyleSheet(
      QStringLiteral("#registrationBanner { background: %1; border-radius: 12px; }")
          .arg(tint.name(QColor::HexArgb)));
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(16, 14, 16, 14);
  bannerRow->setSpacing(12);
  auto* info = new QLabel(banner);
  info->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("info")), 28,
                                      KitTheme::current().primary, devicePixelRatioF()));
  bannerRow->addWidget(info, 0, Qt::AlignTop);
  auto* bannerTexts = new QVBoxLayout;
  bannerTexts->setSpacing(4);
  auto* bannerTitle = new QLabel(companyRegistrationText("cadastrar_empresa"), banner);
  bannerTitle->setTextFormat(Qt::PlainText);
  bannerTitle->setFont(KitPainting::font(16, 700));
  bannerTexts->addWidget(bannerTitle);
  auto* bannerText =
      new QLabel(companyRegistrationText("aviso_cadastro_obrigatorio_negocio"), banner);
  bannerText->setObjectName(QStringLiteral("bannerText"));
  bannerText->setTextFormat(Qt::PlainText);
  bannerText->setWordWrap(true);
  bannerText->setFont(KitPainting::font(14));
  bannerTexts->addWidget(bannerText);
  bannerRow->addLayout(bannerTexts, 1);
  form->addWidget(banner);
  form->addSpacing(16);

  auto* logo = new RegistrationLogoTile(content);
  logo_ = logo;
  connect(logo, &QAbstractButton::clicked, this, [this] { fireAndForget(provider_->addPhoto()); });
  form->addWidget(logo, 0, Qt::AlignHCenter);

  form->addWidget(registrationFieldTitle(registrationIcon("store", this),
                                         companyRegistrationText("nome_do_seu_negocio"), content));
  InputApp::Options name;
  // The field edits the provider's own controller, so typed text needs no signal to reach it, and
  // refresh has just the error to carry back.
  name.controller = &provider_->nameController();
  name.focusNode = &provider_->nameFocus();
  name.keyboardType = InputApp::KeyboardType::name;
  name.textCapitalization = InputApp::TextCapitalization::words;
  name.textInputAction = InputApp::TextInputAction::next;
  name.blockEmoji = true;
  name_ = new InputApp(name, content);
  name_->setObjectName(QStringLiteral("nameInput"));
  form->addWidget(name_);

  form->addWidget(registrationFieldTitle(registrationIcon("phone", this),
                                         companyRegistrationText("telefone"), content));
  // The phone starts from the provider's values and afterwards reports edits through
  // numberChanged. Refresh doesn't write it back, so a phone changed in the provider by other
  // means won't appear in this field.
  phone_ = new PhoneNumberField(provider_->phoneCountryCode(), provider_->phoneDigits(), content);
  connect(phone_, &PhoneNumberField::numberChanged, this,
          [this](const QString& iso, const QString& digits) { provider_->setPhone(iso, digits); });
  form->addWidget(phone_);

  form->addWidget(registrationFieldTitle(
      kitIcon(KitIcon::Globe, QColor::fromRgba(0xFF232323), 20).pixmap(20, 20),
      companyRegistrationText("pais"), content));
  countrySlot_ = new QVBoxLayout;
  countrySlot_->setContentsMargins(0, 0, 0, 0);
  form->addLayout(countrySlot_);

  // The caption starts empty; applyDocumentKind sets it during the first refresh at the end of the
  // constructor.
  form->addWidget(
      registrationFieldTitle(registrationIcon("badge", this), QString(), content, &documentLabel_));
  documentLabel_->setObjectName(QStringLiteral("documentLabel"));
  InputApp::Options document;
  document.controller = &provider_->documentController();
  document.focusNode = &provider_->documentFocus();
  document.textInputAction = InputApp::TextInputAction::done;
  document_ = new InputApp(document, content);
  document_->setObjectName(QStringLiteral("documentInput"));
  form->addWidget(document_);

  form->addWidget(registrationFieldTitle(registrationIcon("palette", this),
                                         companyRegistrationText("paleta_de_cores"), content));
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  // Each colour gets a caption and an empty slot layout. The slot lets rebuildColorField swap the
  // field later without disturbing the caption or the neighbouring tiles.
  for (int index = 0; index < 4; ++index) {
    auto* tile = new QVBoxLayout;
    tile->setSpacing(4);
    auto* caption = new QLabel(companyRegistrationText(kRegistrationColorKeys[index]), content);
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(KitPainting::font(13, 600));
    caption->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
    tile->addWidget(caption);
    colorSlots_[std::size_t(index)] = new QVBoxLayout;
    colorSlots_[std::size_t(index)]->setContentsMargins(0, 0, 0, 0);
    tile->addLayout(colorSlots_[std::size_t(index)]);
    tiles->addLayout(tile, 1);
  }
  form->addLayout(tiles);
  form->addSpacing(24);

  ButtonApp::Options save;
  save.text = companyRegistrationText("salvar");
  save.onPressed = [this] { fireAndForget(provider_->save()); };
  save_ = new ButtonApp(save, content);
  save_->setObjectName(QStringLiteral("saveCompany"));
  form->addWidget(save_);
  form->addStretch(1);

  connect(provider_, &NotifierDefault::changed, this, &CompanyRegistrationScreen::refresh);
  // Must come after all the widgets and slots exist, because refresh dereferences them. It also
  // gives the form its first country field, colour fields and document caption without waiting for
  // a change.
  refresh();
}

CompanyRegistrationScreen::~CompanyRegistrationScreen() {
  // This body runs before the QWidget base destroys the child widgets, so the provider is disposed
  // of while the form's fields still exist.
  provider_->dispose();
}

void CompanyRegistrationScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  guardRoute();
}

void CompanyRegistrationScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The route takes the screen before any window shows it.
  if (event->type() == QEvent::ParentChange) guardRoute();
}

void CompanyRegistrationScreen::guardRoute() {
  // Both showEvent and changeEvent call this, and the flag keeps the guard from being installed
  // twice. It is set once a route page is found, so a call made before the screen has one leaves
  // the next call free to try again.
  if (guarded_) return;
  if (RoutePage* route = RoutePage::enclosing(this)) {
    guarded_ = true;
    QPointer<CompanyRegistrationScreenProvider> holder(provider_);
    route->setLeaveGuard([holder]() -> QCoro::Task<bool> {
      // The answer is worked out at the moment of the request. If the provider is already gone,
      // leaving is allowed.
      const bool leave = !holder || holder->mayLeaveNow();
      // The coroutine is a captureless lambda that takes the answer as a parameter, so the value
      // is copied into its frame. Turning the outer lambda into the coroutine would tie `holder`
      // to the closure's lifetime, since captures aren't copied into the frame.
      return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(leave);
    });
  }
}

void CompanyRegistrationScreen::applyDocumentKind() {
  const bool brazilian = provider_->documentIsBrazilian();
  // Refresh calls this at every provider change, so an unchanged kind returns before the field's
  // options are touched.
  if (documentBrazilian_ == brazilian) return;
  documentBrazilian_ = brazilian;
  documentLabel_->setText(
      companyRegistrationText(brazilian ? "cnpj_ou_cpf" : "documento_identificacao"));
  InputApp::Options options = document_->options();
  // The options are a copy of the current ones, so the previous kind's formatter has to go first;
  // otherwise the mask and the capitals formatter would both run after a switch.
  options.inputFormatters.clear();
  if (brazilian) {
    options.keyboardType = InputApp::KeyboardType::number;
    options.textCapitalization = InputApp::TextCapitalization::none;
    // Removes the length limit that the foreign kind may have set.
    options.maxLength.reset();
    // Shared ownership lets copies of the callback use one formatter and keeps it alive as long as
    // a copy exists.
    auto mask = std::make_shared<DocumentMaskFormatter>();
    options.inputFormatters.append([mask](const QString& before, const QString& after) {
      // The formatter is given a caret position along with each text, and here that is the end of
      // the text: going from "12" to "123" passes 2 and 3. Its resulting text alone is used.
      return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
    });
  } else {
    // Any identity document, in capitals; what is already typed stays.
    options.keyboardType = InputApp::KeyboardType::text;
    options.textCapitalization = InputApp::TextCapitalization::characters;
    options.maxLength = CompanyRegistrationScreenProvider::kForeignDocumentLength;
    options.inputFormatters.append(
        [](const QString&, const QString& after) { return after.toUpper(); });
  }
  document_->setOptions(options);
}

void CompanyRegistrationScreen::rebuildCountryField() {
  const CountryOption& country = provider_->selectedCountry();
  // The text is the flag, two spaces and the name, with the code standing in for a missing name.
  // Without a code it stays empty, and the field shows its hint instead of a value.
  const QString shown = country.code.isEmpty()
                            ? QString()
                            : CountryCatalog::flag(country.code) + QStringLiteral("  ") +
                                  (country.name.isEmpty() ? country.code : country.name);
  // The shown text decides whether to rebuild, so options that read the same keep the existing
  // field. The null test lets the first call through even when that text is empty.
  if (country_ != nullptr && shown == shownCountry_) return;
  shownCountry_ = shown;
  InputClicable::Options options;
  options.hint = companyRegistrationText("selecioneUmPais");
  if (!shown.isEmpty()) options.value = shown;
  options.onTap = [holder = QPointer<CompanyRegistrationScreenProvider>(provider_)] {
    if (holder) fireAndForget(holder->openCountryPicker());
  };
  auto* field = new InputClicable(std::move(options), this);
  field->setObjectName(QStringLiteral("countryField"));
  if (country_ != nullptr) {
    countrySlot_->replaceWidget(country_, field);
    // Deletion waits for the event loop because the change may come while the old field's own tap
    // handler is still running.
    country_->deleteLater();
  } else {
    countrySlot_->addWidget(field);
  }
  country_ = field;
}

void CompanyRegistrationScreen::rebuildColorField(int index) {
  const std::size_t at = std::size_t(index);
  const QColor colours[4] = {provider_->primaryColor(), provider_->secondaryColor(),
                             provider_->tertiary(), provider_->outline()};
  const QColor colour = colours[index];
  // An unchanged colour keeps its field, so changing one colour rebuilds one of the four. The null
  // test forces the first build whatever colour is stored.
  if (colorFields_[at] != nullptr && shownColors_[at] == colour) return;
  shownColors_[at] = colour;
  InputClicable::Options options;
  options.value = companyRegistrationText("cor_selecionada");
  options.color = colour;
  options.onTap = [this, index] {
    // The setter and the starting colour are chosen at the tap, so the picker opens on the
    // provider's current value. Index 1, for example, pairs setSecondaryColor with secondaryColor;
    // the default branch serves index 3, the outline.
    CompanyRegistrationScreenProvider* holder = provider_;
    const QString title = companyRegistrationText(kRegistrationColorKeys[index]);
    std::function<void(const QColor&)> setter;
    QColor now;
    switch (index) {
      case 0:
        setter = [holder](const QColor& c) { holder->setPrimaryColor(c); };
        now = holder->primaryColor();
        break;
      case 1:
        setter = [holder](const QColor& c) { holder->setSecondaryColor(c); };
        now = holder->secondaryColor();
        break;
      case 2:
        setter = [holder](const QColor& c) { holder->setTertiary(c); };
        now = holder->tertiary();
        break;
      default:
        setter = [holder](const QColor& c) { holder->setOutline(c); };
        now = holder->outline();
        break;
    }
    fireAndForget(holder->openColorPicker(title, std::move(setter), now));
  };
  auto* field = new InputClicable(std::move(options), this);
  field->setObjectName(QStringLiteral("colorField%1").arg(index));
  if (colorFields_[at] != nullptr) {
    colorSlots_[at]->replaceWidget(colorFields_[at], field);
    // Deferred for the same reason as the country field: this field's tap handler may still be on
    // the stack.
    colorFields_[at]->deleteLater();
  } else {
    colorSlots_[at]->addWidget(field);
  }
  colorFields_[at] = field;
}

void CompanyRegistrationScreen::refresh() {
  // The cast relies on the constructor storing a RegistrationLogoTile in logo_. No logo becomes
  // empty bytes, which clears the picture.
  static_cast<RegistrationLogoTile*>(logo_)->setPicture(provider_->logo() ? provider_->logo()->bytes
                                                                          : QByteArray());
  // Options are set again just when the error differs, so typing elsewhere in the form doesn't
  // reconfigure the name field.
  if (name_->options().error != provider_->nameError()) {
    InputApp::Options options = name_->options();
    options.error = provider_->nameError();
    name_->setOptions(options);
  }
  applyDocumentKind();
  rebuildCountryField();
  for (int index = 0; index < 4; ++index) rebuildColorField(index);
  ButtonApp::Options save = save_->options();
  // The same comparison for the button, which follows the provider's loading state in both
  // directions.
  if (save.isLoading != provider_->isLoading()) {
    save.isLoading = provider_->isLoading();
    save_->setOptions(save);
  }
}

}  // namespace zunaro
