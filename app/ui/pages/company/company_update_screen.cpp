/*
 * Builds the company profile form and keeps it in step with its provider. The constructor first
 * hands the provider the callbacks that open pickers and sheets, then lays out the fields, and
 * last ties the provider's changed signal to refresh(), which it also runs once by hand. Edits
 * travel from the fields into the provider through shared text controllers or setters, and
 * refresh() carries provider state back to the widgets that can change. The stored logo loads in a
 * coroutine, and logoShown_ records which address the tile stands for, so that a late result can
 * be told from a current one.
 */
#include "pages/company/company_update_screen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "pages/users/user_registration_screen.h"
#include "provider/auth_provider.h"
#include "provider/company_business_hours_widget_provider.h"
#include "translations/translations.h"
#include "utils/date_utils_app.h"
#include "utils/document_mask_formatter.h"
#include "utils/fire_and_forget.h"
#include "utils/image_cache_manager.h"
#include "widgets/company/address_with_map_pin.h"
#include "widgets/company/color_picker_widget.h"
#include "widgets/company/company_add_address_widget.h"
#include "widgets/company/company_business_hours_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/phone_number_field.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

constexpr int kProfileContentWidth = 760;
constexpr int kProfileLogoSide = 120;

QString companyProfileText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// The logo square on a dark card: the picked logo, the stored thumbnail, or
// a placeholder with a photo icon.
class ProfileLogoTile : public QAbstractButton {
 public:
  explicit ProfileLogoTile(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("logoTile"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kProfileLogoSide, kProfileLogoSide);
  }

  // A null image is valid and brings the camera placeholder back.
  void setPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }
  bool showsPicture() const { return !picture_.isNull(); }

 protected:
  // Draws in logical units inside a fixed 120 by 120 box. The dark card goes down first, so it
  // also shows through a picture with transparent parts.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kProfileLogoSide, kProfileLogoSide);
    QPainterPath rounded;
    rounded.addRoundedRect(box, 14, 14);
    p.fillPath(rounded, QColor::fromRgba(0xFF2B2B2B));
    if (!picture_.isNull()) {
      // The clip gives the picture the card's round corners; without it the square image would
      // cover them.
      p.setClipPath(rounded);
      // Scales to cover the tile in device pixels, then cuts the middle out. At a ratio of 2 the
      // target is 240 by 240, so a 400 by 200 picture becomes 480 by 240, and the source rectangle
      // starts at x = (480 - 240) / 2 = 120, y = 0.
      const QImage cover = picture_.scaled(
          size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      const QSizeF side = QSizeF(size()) * devicePixelRatioF();
      p.drawImage(
          box, cover,
          QRectF(QPointF((cover.width() - side.width()) / 2, (cover.height() - side.height()) / 2),
                 side));
      return;
    }
    // Centres the 44 wide icon: (120 - 44) / 2 = 38 from the left and from the top.
    p.drawPixmap(QPointF((kProfileLogoSide - 44) / 2.0, (kProfileLogoSide - 44) / 2.0),
                 KitPainting::tinted(KitPainting::icon(QStringLiteral("camera")), 44,
                                     QColor::fromRgba(0xFFBDBDBD), devicePixelRatioF()));
  }

 private:
  QImage picture_;
};

QLabel* profileLabel(const QString& text, QWidget* parent) {
  auto* label = payment_form::sectionLabel(text, parent);
  label->setContentsMargins(0, 10, 0, 2);
  return label;
}

// The position in this array is the colour index used throughout the screen: colorSlots_,
// colorFields_, shownColors_ and both selections in rebuildColorField() must keep the same order.
const char* const kProfileColorKeys[4] = {"cor_primaria", "cor_secundaria", "cor_terciaria",
                                          "demais_detalhes"};

}  // namespace

// The order of the steps matters. The provider has to exist before the fields, because they borrow
// its controllers and read their first values from it, and the closing refresh() needs each widget
// it touches to be in place.
CompanyUpdateScreen::CompanyUpdateScreen(CompanyUpdateScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CompanyUpdateScreen"));
  CompanyUpdateDeps holderDeps;
  holderDeps.api = deps_.api;
  holderDeps.auth = deps_.auth;
  holderDeps.theme = deps_.theme;
  holderDeps.feedback = deps_.feedback;
  holderDeps.clock = deps_.clock;
  holderDeps.pickLocation = deps_.pickLocation;
  const FileAccess files = deps_.files;
  // Turns null when the screen is destroyed, so a callback that runs later can notice that instead
  // of using a dangling pointer. The callbacks given to the provider capture this and plain copies
  // of the dependencies, not the screen itself.
  QPointer<QWidget> self(this);
  holderDeps.pickLogo = [files, self] { return pickAndCropPhoto(files, self); };
  Feedback* feedback = deps_.feedback;
  holderDeps.pickColor = [self, feedback](QString title, QColor colour,
                                          std::function<void(const QColor&)> onSelect) {
    return openColorPicker(self, std::move(title), std::move(onSelect), colour, feedback);
  };
  Api* api = deps_.api;
  AuthProvider* auth = deps_.auth;
  // Opens the address sheet over the screen and returns a function that closes it. With the screen
  // gone it opens nothing and returns a default-made CloseSheet. The company id falls back to 0
  // when there is no auth provider.
  holderDeps.openAddressSheet =
      [self, api, auth, feedback](
          Company prefill, double latitude, double longitude,
          std::function<void(std::optional<Company>)> onSaved) -> CompanyUpdateDeps::CloseSheet {
    if (!self) return {};
    CompanyAddAddressWidgetProvider::Deps sheetDeps;
    sheetDeps.api = api;
    sheetDeps.feedback = feedback;
    sheetDeps.companyId = auth != nullptr ? auth->user().company.id : 0;
    QPointer<BottomSheetDialog> sheet(CompanyAddAddressWidget::openSheet(
        self, std::move(sheetDeps), prefill, latitude, longitude, std::move(onSaved)));
    // The sheet is held weakly, since the user may already have dismissed it; closing it a second
    // time then does nothing.
    return [sheet] {
      if (sheet) sheet->accept();
    };
  };
  provider_ = new CompanyUpdateScreenProvider(std::move(holderDeps), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = companyProfileText("alterar_empresa");
  toolbar.deps = deps_.toolbar;
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("companyProfileScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(16, 20, 16, 28);
  auto* content = new QWidget(page);
  content->setMaximumWidth(kProfileContentWidth);
  centred->addStretch(0);
  centred->addWidget(content, 1, Qt::AlignTop);
  centred->addStretch(0);
  scroll->setWidget(page);
  column->addWidget(scroll, 1);
  auto* form = new QVBoxLayout(content);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(4);

  auto* logo = new ProfileLogoTile(content);
  // The header knows the tile only as a QWidget, because its class is local to this source. The
  // static_casts back to ProfileLogoTile rely on logo_ never being given anything else.
  logo_ = logo;
  connect(logo, &QAbstractButton::clicked, this, [this] { fireAndForget(provider_->addPhoto()); });
  form->addWidget(logo, 0, Qt::AlignHCenter);
  auto* logoHint = new QLabel(companyProfileText("toque_para_selecionar_sua_logo"), content);
  logoHint->setTextFormat(Qt::PlainText);
  logoHint->setAlignment(Qt::AlignHCenter);
  logoHint->setFont(KitPainting::font(13));
  form->addWidget(logoHint);

  form->addWidget(profileLabel(companyProfileText("nome_do_seu_negocio"), content));
  InputApp::Options name;
  // The input works on the provider's own controller and focus node, so typed text reaches the
  // provider without a signal or a copy made here. The document and message inputs share their
  // controllers in the same way.
  name.controller = &provider_->nameController();
  name.focusNode = &provider_->nameFocus();
  name.keyboardType = InputApp::KeyboardType::name;
  name.textCapitalization = InputApp::TextCapitalization::words;
  name.textInputAction = InputApp::TextInputAction::next;
  name.blockEmoji = true;
  name_ = new InputApp(name, content);
  name_->setObjectName(QStringLiteral("nameInput"));
  form->addWidget(name_);
  nameWarning_ = new QLabel(companyProfileText("alerta_alteracao_nome_empresa"), content);
  nameWarning_->setObjectName(QStringLiteral("nameWarning"));
  nameWarning_->setTextFormat(Qt::PlainText);
  nameWarning_->setWordWrap(true);
  nameWarning_->setFont(KitPainting::font(14, 700));
  nameWarning_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
  form->addWidget(nameWarning_);

  form->addWidget(profileLabel(companyProfileText("telefone"), content));
  // The phone field is seeded once, from the provider's values at construction. After that it only
  // reports outwards through numberChanged; refresh() does not write to it.
  phone_ = new PhoneNumberField(provider_->phoneCountryCode(), provider_->phoneDigits(), content);
  connect(phone_, &PhoneNumberField::numberChanged, this,
          [this](const QString& iso, const QString& digits) { provider_->setPhone(iso, digits); });
  form->addWidget(phone_);

  // The label and the input share one box so that refresh() can show or hide both with a single
  // call.
  documentBox_ = new QWidget(content);
  auto* documentColumn = new QVBoxLayout(documentBox_);
  documentColumn->setContentsMargins(0, 0, 0, 0);
  documentColumn->setSpacing(4);
  documentColumn->addWidget(profileLabel(companyProfileText("cnpj_ou_cpf"), documentBox_));
  InputApp::Options document;
  document.controller = &provider_->documentController();
  document.keyboardType = InputApp::KeyboardType::number;
  document.textCapitalization = InputApp::TextCapitalization::none;
  auto mask = std::make_shared<DocumentMaskFormatter>();
  // The formatter sits in a shared pointer so that copies of this lambda go on using the same one.
  // It expects a cursor with each text, and the end of the text is passed: for "123" that is
  // position 3. Just the resulting text is used.
  document.inputFormatters.append([mask](const QString& before, const QString& after) {
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  document_ = new InputApp(document, documentBox_);
  document_->setObjectName(QStringLiteral("documentInput"));
  documentColumn->addWidget(document_);
  form->addWidget(documentBox_);

  form->addWidget(profileLabel(companyProfileText("endereco"), content));
  // The second argument is true only when latitude and longitude both test true; one coordinate
  // alone does not count as a position. refresh() repeats the same test.
  address_ = new AddressWithMapPin(
      provider_->company().completeAddress(),
      provider_->company().latitude && provider_->company().longitude,
      [this] { fireAndForget(provider_->pickLocationOnMap()); }, content);
  form->addWidget(address_);

  form->addWidget(payment_form::labelWithHelp(
      companyProfileText("fuso_horario"),
      [feedback] {
        if (feedback != nullptr) {
          fireAndForget(feedback->alert(companyProfileText("fuso_horario_descricao")));
        }
      },
      content));
  auto* zoneRow = new QHBoxLayout;
  zoneRow->setSpacing(8);
  InputApp::Options zone;
  // This input has a controller of its own, parented to the screen, because the provider holds the
  // zone in another form: refresh() formats it as an offset and writes the text here. The field is
  // disabled, so the user cannot type over it.
  zone.controller = new TextEditingController(QString(), this);
  zone.enabled = false;
  timezone_ = new InputApp(zone, content);
  timezone_->setObjectName(QStringLiteral("timezoneInput"));
  zoneRow->addWidget(timezone_, 1);
  KitIconButton::Options refreshZone;
  refreshZone.symbol = KitIcon::Refresh;
  refreshZone.size = 24;
  refreshZone.padding = 9;
  refreshZone.onPressed = [this] { provider_->loadSystemTimezone(); };
  refreshTimezone_ = new KitIconButton(refreshZone, content);
  refreshTimezone_->setObjectName(QStringLiteral("timezoneRefresh"));
  refreshTimezone_->setFixedSize(42, 42);
  zoneRow->addWidget(refreshTimezone_);
  form->addLayout(zoneRow);

  form->addWidget(payment_form::labelWithHelp(
      companyProfileText("mensagem_informativa_cardapio"),
      [feedback] {
        // The feedback object is optional; without it a tap on the help does nothing.
        if (feedback == nullptr) return;
        AlertOptions options;
        options.title = companyProfileText("titulo_mensagem_informativa_cardapio");
        fireAndForget(feedback->alert(companyProfileText("descricao_mensagem_informativa_cardapio"),
                                      std::move(options)));
      },
      content));
  InputApp::Options message;
  message.controller = &provider_->messageController();
  message.textCapitalization = InputApp::TextCapitalization::words;
  message_ = new InputApp(message, content);
  message_->setObjectName(QStringLiteral("messageInput"));
  form->addWidget(message_);

  // Lays the four colours out two by two: row 0 takes indexes 0 and 1, row 1 takes 2 and 3. Only
  // the empty slots are made here; the first refresh() fills them through rebuildColorField().
  for (int rowIndex = 0; rowIndex < 2; ++rowIndex) {
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    for (int index = rowIndex * 2; index < rowIndex * 2 + 2; ++index) {
      auto* tile = new QVBoxLayout;
      tile->setSpacing(4);
      tile->addWidget(profileLabel(companyProfileText(kProfileColorKeys[index]), content));
      colorSlots_[std::size_t(index)] = new QVBoxLayout;
      colorSlots_[std::size_t(index)]->setContentsMargins(0, 0, 0, 0);
      tile->addLayout(colorSlots_[std::size_t(index)]);
      tiles->addLayout(tile, 1);
    }
    form->addLayout(tiles);
  }
  form->addSpacing(16);

  // The hours have their own provider, seeded once with the company's hours at construction.
  // refresh() does not pass later hours on to it.
  CompanyBusinessHoursWidgetProvider::Deps hoursDeps;
  hoursDeps.api = deps_.api;
  hoursDeps.auth = deps_.auth;
  hoursDeps.feedback = deps_.feedback;
  hoursDeps.openSheet = [self](int day, std::function<void(CompanyBusinessHour)> onSave) {
    if (self) CompanyBusinessHoursWidget::openSheet(self, day, std::move(onSave));
  };
  hours_ = new CompanyBusinessHoursWidget(
      new CompanyBusinessHoursWidgetProvider(provider_->company().hours, std::move(hoursDeps)),
      content);
  form->addWidget(hours_);
  form->addSpacing(20);

  ButtonApp::Options save;
  save.text = companyProfileText("salvar");
  save.width = 200;
  save.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("save")), 22, Qt::white,
                                        devicePixelRatioF()));
  save.iconSize = 22;
  save.onPressed = [this] { fireAndForget(provider_->save()); };
  save_ = new ButtonApp(save, content);
  save_->setObjectName(QStringLiteral("saveCompany"));
  form->addWidget(save_, 0, Qt::AlignHCenter);
  form->addStretch(1);

  // The first refresh() is called by hand because the colour slots are still empty and the logo,
  // warning and time zone have not been set; waiting for a change would leave them so.
  connect(provider_, &NotifierDefault::changed, this, &CompanyUpdateScreen::refresh);
  refresh();
}

// The provider is disposed of in the destructor's body, which runs before QWidget's destructor
// deletes the child widgets.
CompanyUpdateScreen::~CompanyUpdateScreen() {
  provider_->dispose();
}

bool CompanyUpdateScreen::logoShown() const {
  return static_cast<ProfileLogoTile*>(logo_)->showsPicture();
}

// Fetches the stored logo for the tile. The address is taken by value, so the coroutine keeps its
// own copy while suspended. The size asked for is in device pixels: at a ratio of 1.5 the box is
// 180 by 180.
QCoro::Task<void> CompanyUpdateScreen::loadLogo(QString url) {
  QPointer<CompanyUpdateScreen> self(this);
  QPointer<ImageCacheManager> images(deps_.images);
  // Without an image cache the tile keeps the placeholder that refresh() has just set.
  if (!images) co_return;
  const double ratio = devicePixelRatioF();
  const QSize box(kProfileLogoSide * ratio, kProfileLogoSide * ratio);
  // A picture already in memory is shown without suspending; only a miss goes on to the awaited
  // request.
  QImage ready = images->memoryImage(url, box);
  if (ready.isNull()) {
    QCoro::Task<ImageCacheResult> loading = images->getImage(url, box);
    const ImageCacheResult result = co_await std::move(loading);
    // The screen may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!self) co_return;
    ready = result.image;
  }
  // A logo picked meanwhile wins.
  if (provider_->logo() || logoShown_ != url) co_return;
  // Reached only if the address is still the wanted one: when A is loading and refresh() moves on
  // to B, logoShown_ is B and A's result is dropped. A null image leaves the placeholder, and
  // refresh() does not ask for the same address again, since logoShown_ already holds it.
  static_cast<ProfileLogoTile*>(logo_)->setPicture(ready);
}

// Shows one colour by building a new field and putting it in the slot of the old one. The index
// must be 0 to 3.
void CompanyUpdateScreen::rebuildColorField(int index) {
  const std::size_t at = std::size_t(index);
  const QColor colours[4] = {provider_->primaryColor(), provider_->secondaryColor(),
                             provider_->tertiary(), provider_->outline()};
  const QColor colour = colours[index];
  // The null test makes the first call build a field whatever the colour is. Later calls return
  // early unless the colour differs, so a change elsewhere in the form does not replace the
  // fields.
  if (colorFields_[at] != nullptr && shownColors_[at] == colour) return;
  shownColors_[at] = colour;
  InputClicable::Options options;
  options.value = companyProfileText("cor_selecionada");
  options.color = colour;
  // The current colour is read from the provider at the moment of the tap. The chosen one goes
  // back through the setter matching the index, with index 3 handled by the default branch.
  options.onTap = [this, index] {
    CompanyUpdateScreenProvider* holder = provider_;
    const QString title = companyProfileText(kProfileColorKeys[index]);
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
    // Deletion waits for the event loop, so a handler of the old field that is still on the call
    // stack does not lose its object.
    colorFields_[at]->deleteLater();
  } else {
    colorSlots_[at]->addWidget(field);
  }
  colorFields_[at] = field;
}

// Runs on each change the provider signals, whatever the change was, so several of the steps
// compare with what is shown before writing.
void CompanyUpdateScreen::refresh() {
  auto* tile = static_cast<ProfileLogoTile*>(logo_);
  if (provider_->logo()) {
    // A picked logo takes precedence over the stored one. Clearing the recorded address makes a
    // load still in flight drop its result, and lets a stored thumbnail load again should the
    // picked logo go away.
    logoShown_.clear();
    tile->setPicture(QImage::fromData(provider_->logo()->bytes));
  } else {
    const QString thumb = provider_->logoThumb().value_or(QString());
    if (thumb != logoShown_ || (!tile->showsPicture() && thumb.isEmpty())) {
      logoShown_ = thumb;
      // The tile is emptied before the load starts, so the previous logo is not shown under the
      // new address.
      tile->setPicture(QImage());
      if (!thumb.isEmpty()) fireAndForget(loadLogo(thumb));
    }
  }
  if (name_->options().error != provider_->nameError()) {
    // Options are replaced as a whole, so the current set is copied and just the error changed;
    // the controller and the other settings carry over. The save button below is handled alike.
    InputApp::Options options = name_->options();
    options.error = provider_->nameError();
    name_->setOptions(options);
  }
  nameWarning_->setVisible(provider_->showNameWarning());
  documentBox_->setVisible(provider_->showDocument());
  const Company& company = provider_->company();
  address_->setAddress(company.completeAddress(), company.latitude && company.longitude);
  const QString zone = DateUtilsApp::formatTimezoneOffset(provider_->systemTimezone());
  if (timezone_->options().controller->text() != zone) {
    timezone_->options().controller->setText(zone);
  }
  for (int index = 0; index < 4; ++index) rebuildColorField(index);
  ButtonApp::Options save = save_->options();
  if (save.isLoading != provider_->isLoading()) {
    save.isLoading = provider_->isLoading();
    save_->setOptions(save);
  }
}

}  // namespace zunaro
