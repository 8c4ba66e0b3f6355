/*
 * Builds and refreshes the company form in a registration and a profile variant. The constructor
 * creates the holder from the callbacks of holderDeps, lays the widgets out from top to bottom and
 * connects one handler to the holder's change notice. From then on input reaches the holder
 * through shared text controllers, setters and taps, and what the holder changes comes back
 * through that handler. The colour fields do not exist until the handler's first run, so the
 * notice the constructor triggers near its end is part of the build.
 */
#include "pages/company/company_form_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/company/company_logo_tile.h"
#include "utils/files/file_utils.h"
#include "widgets/users/user_form_parts.h"
#include "provider/auth_provider.h"
#include "routes/route_page.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/company/color_picker_widget.h"
#include "widgets/company/company_add_address_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/phone_number_field.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// Indexed like the holder's color(index) and the screen's slots, fields and shown colours: index 2
// is captioned "cor_terciaria" and its picker gets the same title. A new order here has to be
// matched there.
const char* const kCompanyColorKeys[4] = {"cor_primaria", "cor_secundaria", "cor_terciaria",
                                          "demais_detalhes"};

}  // namespace

// Runs while provider_ is still null, because its result is an argument of the holder's
// constructor. The mode therefore comes in as a parameter; mode() would read through the null
// pointer.
CompanyFormDeps CompanyFormScreen::holderDeps(Mode mode) {
  CompanyFormDeps holder;
  holder.api = deps_.api;
  holder.auth = deps_.auth;
  holder.theme = deps_.theme;
  holder.feedback = deps_.feedback;
  holder.clock = deps_.clock;
  holder.pickLogo = photoPicker(deps_.files, this);
  // The callbacks can run long after this method returns, so they watch the screen through a
  // QPointer and carry copies of the plain pointers they need.
  QPointer<QWidget> self(this);
  Feedback* feedback = deps_.feedback;
  // The holder passes the colour before the callback, while the picker function takes the callback
  // first.
  holder.pickColor = [self, feedback](QString title, QColor colour,
                                      std::function<void(const QColor&)> onSelect) {
    return openColorPicker(self, std::move(title), std::move(onSelect), colour, feedback);
  };
  // Registration ends here: pickLocation and openAddressSheet stay unset, since its form has no
  // address. The profile in turn gets no pickCountry.
  if (mode == Mode::registration) {
    holder.pickCountry = CountryPickerDialog::opener(QStringLiteral("companyCountryPicker"));
    return holder;
  }
  holder.pickLocation = deps_.pickLocation;
  Api* api = deps_.api;
  AuthProvider* auth = deps_.auth;
  holder.openAddressSheet =
      [self, api, auth, feedback](
          Company prefill, double latitude, double longitude,
          std::function<void(std::optional<Company>)> onSaved) -> CompanyFormDeps::CloseSheet {
    // Without a screen to open over, the caller gets an empty closer.
    if (!self) return {};
    CompanyAddAddressWidgetProvider::Deps sheetDeps;
    sheetDeps.api = api;
    sheetDeps.feedback = feedback;
    // Read when the sheet opens, not when the callback is made, so it follows the user's company
    // at that moment; it is 0 without an auth holder.
    sheetDeps.companyId = auth != nullptr ? auth->user().company.id : 0;
    QPointer<BottomSheetDialog> sheet(CompanyAddAddressWidget::openSheet(
        self, std::move(sheetDeps), prefill, latitude, longitude, std::move(onSaved)));
    // The closer may be called after the sheet is gone; the QPointer is null by then and the call
    // does nothing.
    return [sheet] {
      if (sheet) sheet->accept();
    };
  };
  return holder;
}

// The order of the steps matters: deps_ is filled before holderDeps reads it, the holder exists
// before the sections that refer to it, and the widgets exist before the first change notice
// touches them.
CompanyFormScreen::CompanyFormScreen(Mode mode, CompanyFormScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  const bool registration = mode == Mode::registration;
  setObjectName(registration ? QStringLiteral("CompanyRegistrationScreen")
                             : QStringLiteral("CompanyUpdateScreen"));
  provider_ = new CompanyFormProvider(mode, holderDeps(mode), this);
  // fieldTitle is handed over as a callback so that titles inside the sections get the same look
  // as those built here. It asks mode(), which needs provider_ to be set already.
  sections_ = std::make_unique<CompanyFormSections>(
      this, *provider_, deps_.api, deps_.auth, deps_.feedback,
      [this](const char* icon, const char* key, QWidget* parent, QLabel** label) {
        return fieldTitle(icon, key, parent, label);
      });

  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr(registration ? "cadastrar_empresa" : "alterar_empresa");
  // The registration is left only by registering; its user menu stays.
  toolbar.hideBackButton = registration;
  toolbar.hideUpdate = registration;
  toolbar.showUserMenu = registration;
  toolbar.deps = deps_.toolbar;
  QVBoxLayout* column = toolbarColumn(this, std::move(toolbar));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(registration ? QStringLiteral("registrationScroll")
                                     : QStringLiteral("companyProfileScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Hiding the bars does not switch scrolling off: the wheel still moves the page.
  if (!registration) {
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(16, 20, 16, 28);
  FormFrameOptions frame;
  frame.margins = {0, 0, 0, 0};
  frame.spacing = 4;
  frame.buttons = FormButtons::save;
  frame.saveText = Translations::tr("salvar");
  if (!registration) frame.buttonsAlignment = Qt::AlignHCenter;
  frame.onSave = [this] { fireAndForget(provider_->save()); };
  frame_ = new FormFrame(frame, page);
  QWidget* content = frame_;
  // The form grows up to this width, then the two stretches share the rest. In a registration page
  // 1000 wide the margins leave 968: 720 for the form and 124 on either side.
  content->setMaximumWidth(registration ? 720 : 760);
  centred->addStretch(0);
  centred->addWidget(content, 1, Qt::AlignTop);
  centred->addStretch(0);
  // The scroll area takes ownership of the page, which was created without a parent.
  scroll->setWidget(page);
  column->addWidget(scroll, 1);
  QVBoxLayout* form = frame_->body();

  if (registration) sections_->addBanner(form, content);
  logo_ = new CompanyLogoTile(
      registration ? CompanyLogoTile::Look::invite : CompanyLogoTile::Look::card, content);
  connect(logo_, &QAbstractButton::clicked, this, [this] { fireAndForget(provider_->addPhoto()); });
  form->addWidget(logo_, 0, Qt::AlignHCenter);
  if (!registration) {
    auto* logoHint = new QLabel(Translations::tr("toque_para_selecionar_sua_logo"), content);
    logoHint->setTextFormat(Qt::PlainText);
    logoHint->setAlignment(Qt::AlignHCenter);
    logoHint->setFont(KitPainting::font(13));
    form->addWidget(logoHint);
  }

  form->addWidget(fieldTitle("store", "nome_do_seu_negocio", content));
  InputApp::Options name;
  // The input edits the holder's own controller, so the name needs no copying in either direction.
  // Its error text does, and the change handler below carries it over.
  name.controller = &provider_->name().controller;
  name.focusNode = &provider_->name().focus;
  name.keyboardType = InputApp::KeyboardType::name;
  name.textCapitalization = InputApp::TextCapitalization::words;
  name.textInputAction = InputApp::TextInputAction::next;
  name.blockEmoji = true;
  name_ = new InputApp(name, content);
  name_->setObjectName(QStringLiteral("nameInput"));
  form->addWidget(name_);
  // Created once and then shown or hidden by the change handler. In registration the pointer stays
  // null, so it may be used in profile mode only.
  if (!registration) {
    nameWarning_ = new QLabel(Translations::tr("alerta_alteracao_nome_empresa"), content);
    nameWarning_->setObjectName(QStringLiteral("nameWarning"));
    nameWarning_->setTextFormat(Qt::PlainText);
    nameWarning_->setWordWrap(true);
    nameWarning_->setFont(KitPainting::font(14, 700));
    nameWarning_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    form->addWidget(nameWarning_);
  }

  form->addWidget(fieldTitle("phone", "telefone", content));
  // Unlike the name, the number is copied: the field starts from the holder's country and digits,
  // and edits go back through setPhone.
  phone_ = new PhoneNumberField(provider_->phoneCountryCode(), provider_->phoneDigits(), content);
  connect(phone_, &PhoneNumberField::numberChanged, this,
          [this](const QString& iso, const QString& digits) { provider_->setPhone(iso, digits); });
  form->addWidget(phone_);

  // These calls append to the same layout, so their order is the order on the page.
  if (registration) sections_->addCountry(form, content);
  sections_->addDocument(form, content);
  if (!registration) sections_->addProfileSections(form, content);
  addColors(form, content);
  if (!registration) sections_->addHours(form, content);

  save_ = frame_->appSaveButton();
  save_->setObjectName(QStringLiteral("saveCompany"));
  if (!registration) {
    // The button already carries the options the frame gave it. They are read, changed and written
    // back, so that the settings not named here survive.
    ButtonApp::Options save = save_->options();
    save.width = 200;
    save.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("save")), 22, Qt::white,
                                          devicePixelRatioF()));
    save.iconSize = 22;
    save_->setOptions(save);
  }

  // Runs for every notice, whatever has changed. The costlier steps therefore compare with what is
  // already shown before they touch a widget.
  connect(provider_, &NotifierDefault::changed, this, [this] {
    refreshLogo();
    // Options are set again only for a different error, so other notices leave the input alone
    // while the user types.
    if (name_->options().error != provider_->name().error) {
      InputApp::Options options = name_->options();
      options.error = provider_->name().error;
      name_->setOptions(options);
    }
    // A bare `mode` would name the constructor's parameter, which this lambda does not capture.
    if (this->mode() == Mode::registration) {
      sections_->applyDocumentKind();
      sections_->rebuildCountryField();
    } else {
      nameWarning_->setVisible(provider_->showNameWarning());
      sections_->refreshProfile();
    }
    for (int index = 0; index < 4; ++index) rebuildColorField(index);
    frame_->setBusy(provider_->isLoading());
  });
  holderLink_.own(provider_);
  // Has to follow the connect: this first pass creates the colour fields and, in registration, the
  // country field and the document's title; in the profile it starts loading the stored logo.
  provider_->notifyListeners();
  if (registration) {
    QPointer<CompanyFormProvider> holder(provider_);
    // The answer is worked out in the plain outer lambda and passed by value to the inner
    // coroutine, whose frame keeps its own copy. A coroutine that read the capture itself would
    // depend on the closure still being alive when it runs. With the holder gone, leaving is
    // allowed.
    guardLeaving(this, [holder]() -> QCoro::Task<bool> {
      const bool leave = !holder || holder->mayLeaveNow();
      return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(leave);
    });
  }
}

QWidget* CompanyFormScreen::logoTile() const {
  return logo_;
}

bool CompanyFormScreen::logoShown() const {
  return logo_->showsPicture();
}

// Returns the widget to place and, through `label`, the text label inside it; the two are the same
// object in the profile. The profile ignores `icon`, so its callers pass null. A null `key` gives
// an empty caption, to be filled in later through `label`.
QWidget* CompanyFormScreen::fieldTitle(const char* icon, const char* key, QWidget* parent,
                                       QLabel** label) {
  const QString text = key != nullptr ? Translations::tr(key) : QString();
  if (mode() == Mode::profile) {
    QLabel* caption = form_parts::sectionLabel(text, parent);
    caption->setContentsMargins(0, 10, 0, 2);
    if (label != nullptr) *label = caption;
    return caption;
  }
  // An icon and a label over a field; the label is handed back for texts
  // that change.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 12, 0, 4);
  layout->setSpacing(8);
  auto* mark = new QLabel(row);
  const QColor ink = QColor::fromRgba(0xFF232323);
  // The globe is drawn from the KitIcon set; the other names are looked up by KitPainting and
  // tinted.
  mark->setPixmap(qstrcmp(icon, "globe") == 0
                      ? kitIcon(KitIcon::Globe, ink, 20).pixmap(20, 20)
                      : KitPainting::tinted(KitPainting::icon(QString::fromLatin1(icon)), 20, ink,
                                            devicePixelRatioF()));
  layout->addWidget(mark);
  auto* caption = new QLabel(text, row);
  caption->setTextFormat(Qt::PlainText);
  caption->setFont(KitPainting::font(15, 600));
  caption->setStyleSheet(QStringLiteral("color: #232323;"));
  layout->addWidget(caption, 1);
  if (label != nullptr) *label = caption;
  return row;
}

// Lays out captions and empty slots; rebuildColorField puts the fields in. With two per row the
// outer loop runs for first = 0 (indices 0 and 1) and first = 2 (indices 2 and 3); with four it
// runs once.
void CompanyFormScreen::addColors(QVBoxLayout* form, QWidget* content) {
  const bool registration = mode() == Mode::registration;
  if (registration) form->addWidget(fieldTitle("palette", "paleta_de_cores", content));
  // The registration shows the four in one row, the profile two by two.
  const int perRow = registration ? 4 : 2;
  for (int first = 0; first < 4; first += perRow) {
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    for (int index = first; index < first + perRow; ++index) {
      auto* tile = new QVBoxLayout;
      tile->setSpacing(4);
      if (registration) {
        auto* caption = new QLabel(Translations::tr(kCompanyColorKeys[index]), content);
        caption->setTextFormat(Qt::PlainText);
        caption->setFont(KitPainting::font(13, 600));
        caption->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
        tile->addWidget(caption);
      } else {
        tile->addWidget(fieldTitle(nullptr, kCompanyColorKeys[index], content));
      }
      colorSlots_[std::size_t(index)] = new QVBoxLayout;
      colorSlots_[std::size_t(index)]->setContentsMargins(0, 0, 0, 0);
      tile->addLayout(colorSlots_[std::size_t(index)]);
      tiles->addLayout(tile, 1);
    }
    form->addLayout(tiles);
  }
  form->addSpacing(registration ? 24 : 16);
}

// Replaces the whole field when its colour differs from the one shown. The null test lets the
// first pass through even if the holder's colour equals the default value in shownColors_.
void CompanyFormScreen::rebuildColorField(int index) {
  const std::size_t at = std::size_t(index);
  const QColor colour = provider_->color(index);
  if (colorFields_[at] != nullptr && shownColors_[at] == colour) return;
  shownColors_[at] = colour;
  InputClicable::Options options;
  options.value = Translations::tr("cor_selecionada");
  options.color = colour;
  options.onTap = [holder = QPointer<CompanyFormProvider>(provider_), index] {
    if (holder)
      fireAndForget(holder->openColorPicker(index, Translations::tr(kCompanyColorKeys[index])));
  };
  auto* field = new InputClicable(std::move(options), this);
  field->setObjectName(QStringLiteral("colorField%1").arg(index));
  if (colorFields_[at] != nullptr) {
    // The new field takes the old one's place in the layout. The old one is deleted later, from
    // the event loop, because the change may have started in its own tap handler.
    colorSlots_[at]->replaceWidget(colorFields_[at], field);
    colorFields_[at]->deleteLater();
  } else {
    colorSlots_[at]->addWidget(field);
  }
  colorFields_[at] = field;
}

// A picked logo goes before the stored one. Its bytes are compared with the last decoded ones, so
// a notice about another field does not decode the picture again.
void CompanyFormScreen::refreshLogo() {
  if (provider_->logo()) {
    // Forgetting the thumbnail makes a load still under way fail its check in loadLogo, and lets
    // the thumbnail load again if the pick is dropped.
    logoShown_.clear();
    if (provider_->logo()->bytes != logoBytes_) {
      logoBytes_ = provider_->logo()->bytes;
      logo_->setPicture(QImage::fromData(logoBytes_));
    }
    return;
  }
  if (mode() == Mode::registration) return;
  // The profile shows the stored thumbnail until a logo is picked.
  const QString thumb = provider_->logoThumb().value_or(QString());
  if (thumb != logoShown_ || (!logo_->showsPicture() && thumb.isEmpty())) {
    // Set before the load starts, so notices arriving meanwhile find the same address and do not
    // start a second one. The old picture is cleared at once.
    logoShown_ = thumb;
    logo_->setPicture(QImage());
    if (!thumb.isEmpty()) fireAndForget(loadLogo(thumb));
  }
}

// Takes the address by value, because the coroutine goes on after refreshLogo's local string is
// gone. Without an image cache the tile stays empty.
QCoro::Task<void> CompanyFormScreen::loadLogo(QString url) {
  QPointer<CompanyFormScreen> self(this);
  QPointer<ImageCacheManager> images(deps_.images);
  if (!images) co_return;
  const double ratio = devicePixelRatioF();
  // The cache is asked for device pixels: a tile 100 wide at a ratio of 1.5 asks for 150.
  const QSize box(logo_->width() * ratio, logo_->height() * ratio);
  QImage ready = images->memoryImage(url, box);
  if (ready.isNull()) {
    QCoro::Task<ImageCacheResult> loading = images->getImage(url, box);
    const ImageCacheResult result = co_await std::move(loading);
    // The screen can be destroyed during the wait, so members may be touched only after this test.
    if (!self) co_return;
    ready = result.image;
  }
  // A logo picked meanwhile wins.
  if (provider_->logo() || logoShown_ != url) co_return;
  logo_->setPicture(ready);
}

}  // namespace zunaro
