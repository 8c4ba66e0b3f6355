/*
 * Builds the form that creates or edits a coupon and keeps it in step with its provider, which
 * holds all the values. The constructor lays the sections out once; text fields share the
 * provider's controllers, and tiles, switches and date fields call its setters. refresh() goes the
 * other way, copying the provider's type, errors, dates and busy state into the widgets. Two parts
 * are not fixed: the minimum order box moves between two places with the benefit type, and a date
 * field is rebuilt when its text changes. open() wraps the form in a dialog, and openDatePicker()
 * is a separate dialog that reports the chosen day through a callback.
 */
#include "widgets/coupon/coupon_register_widget.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "provider/coupon_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The width is the most the dialog may take and the height is fixed; sections that do not fit are
// reached by scrolling.
constexpr int kCouponFormWidth = 780;
constexpr int kCouponFormHeight = 620;

// The code keeps A–Z, 0–9, "_" and "-", upper-cased as typed.
TextInputFormatter couponCodeFormatter() {
  // Filters the whole text instead of refusing it, so a paste keeps what it can: "promo 10"
  // becomes "PROMO10". The earlier text is not needed and is ignored. Accented letters are
  // dropped, not converted.
  return [](const QString&, const QString& after) {
    QString kept;
    for (const QChar c : after) {
      const char16_t u = c.unicode();
      if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
          u == '-') {
        kept.append(c.toUpper());
      }
    }
    return kept;
  };
}

// Digits with at most one decimal separator; anything else is refused.
TextInputFormatter couponPercentFormatter() {
  // Works on the shape only: "12", "12," and ",5" pass, as does an empty field, while "1.2.3" puts
  // the earlier text back. Half-typed values have to pass or nobody could type a decimal. The size
  // of the number is not checked here, so "999" passes too.
  return [](const QString& before, const QString& after) {
    static const QRegularExpression shape(QStringLiteral("^\\d*([.,]\\d*)?$"));
    return shape.match(after).hasMatch() ? after : before;
  };
}

// Puts a label over a field. Adding the field to the layout makes the new box its parent, whatever
// parent it was made with, so moving the box moves the field along. The stretch keeps both at the
// top when a neighbour in the row is taller.
QWidget* couponLabelled(const QString& label, QWidget* field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(form::sectionLabel(label, box));
  column->addWidget(field);
  column->addStretch(1);
  return box;
}

QLabel* couponHeading(const QString& text, QWidget* parent) {
  return form::text(text, 17, 700, QColor::fromRgba(0xFF232323), parent);
}

InputApp* couponMoneyField(TextEditingController* controller, FocusNode* focus, QWidget* parent) {
  return new InputApp(product_form::moneyField(controller, focus), parent);
}

InputApp* couponLimitField(TextEditingController* controller, InputApp::TextInputAction action,
                           QWidget* parent) {
  InputApp::Options options;
  options.controller = controller;
  options.keyboardType = InputApp::KeyboardType::number;
  options.hint = Translations::tr("deixe_vazio_ilimitado");
  options.inputFormatters = {product_form::digitsOnly()};
  options.refusedInputError = InputApp::numberRefusal();
  // Nine digits reach at most 999999999, which still fits a 32-bit signed integer.
  options.maxLength = 9;
  options.textInputAction = action;
  return new InputApp(options, parent);
}

// The brand colour is named, not written: the tile follows a change of it.
QString tileStyle(bool selected) {
  return selected ? QStringLiteral(
                        "QPushButton{background:@primary;color:white;border:none;"
                        "border-radius:12px;font-size:14px;font-weight:700;"
                        "padding:10px;}")
                  : QStringLiteral(
                        "QPushButton{background:#F1F3F6;color:#5C5C5C;border:none;"
                        "border-radius:12px;font-size:14px;padding:10px;}");
}

// The position in these three arrays is the numeric value of CouponBenefitTypeEnum: 0 percent, 1
// fixed, 2 free shipping. The pages of benefit_ follow the same order, so reordering the enum or
// any one of them would pair a tile with the wrong type.
const char* const kTileIcons[3] = {"percent", "payments", "two_wheeler"};
const char* const kTileKeys[3] = {"cupom_porcentagem", "cupom_valor_fixo", "cupom_frete_gratis"};
const char* const kTileNames[3] = {"tilePercent", "tileFixed", "tileFreeShipping"};

}  // namespace

namespace {

// Called while the base class is still being set up, so `form` may only be stored here. The
// lambdas use it later, when a button is pressed and the widget is complete.
FormFrameOptions couponFrame(CouponRegisterWidget* form, CouponRegisterWidgetProvider* provider) {
  FormFrameOptions frame;
  // No margins on the frame: the scroll area reaches the edges and the content inside it brings
  // its own.
  frame.margins = {};
  frame.spacing = 0;
  frame.buttons = FormButtons::alert;
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.onCancel = [form] { Q_EMIT form->cancelRequested(); };
  return frame;
}

}  // namespace

CouponRegisterWidget::CouponRegisterWidget(CouponRegisterWidgetProvider* provider, QWidget* parent)
    : FormFrame(couponFrame(this, provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("couponRegisterWidget"));
  // The form takes the provider over. The fields below keep pointers to its controllers and focus
  // nodes, so it has to live as long as they do.
  provider_->setParent(this);
  QVBoxLayout* outer = body();
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("couponFormScroll"));
  // The content follows the width of the view, which is why no horizontal bar is needed; only its
  // height scrolls.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("couponFormContent"));
  // The selector names this one widget, so the white background does not pass down to the fields
  // and labels inside.
  content->setStyleSheet(QStringLiteral("#couponFormContent{background:white;}"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(12);

  // 1. The warning over a coupon already used.
  banner_ = form::text(QString(), 13, 600, QColor::fromRgba(0xFFBC4C09), content);
  banner_->setObjectName(QStringLiteral("couponBanner"));
  // Added after the style the label already has, so that style is kept and not replaced.
  banner_->setStyleSheet(banner_->styleSheet() +
                         QStringLiteral("background:#FFF3E6;border:1px solid #FF9A4D;"
                                        "border-radius:10px;padding:10px 12px;"));
  // Set only here: refresh() does not touch the banner, so a text that changes later would not
  // show.
  banner_->setText(provider_->bannerText());
  banner_->setVisible(!provider_->bannerText().isEmpty());
  column->addWidget(banner_);

  // 2. The code.
  InputApp::Options codeOptions;
  codeOptions.controller = &provider_->codeController();
  codeOptions.focusNode = &provider_->codeFocus();
  codeOptions.hint = Translations::tr("cupom_codigo_hint");
  codeOptions.maxLength = 30;
  codeOptions.keyboardType = InputApp::KeyboardType::visiblePassword;
  codeOptions.textCapitalization = InputApp::TextCapitalization::characters;
  codeOptions.textInputAction = InputApp::TextInputAction::next;
  // The formatter decides what the field holds; the capitalization and keyboard options alone
  // would still let other characters in.
  codeOptions.inputFormatters = {couponCodeFormatter()};
  code_ = new InputApp(codeOptions, content);
  code_->setObjectName(QStringLiteral("codeField"));
  column->addWidget(form::sectionLabel(Translations::tr("codigo_do_cupom"), content));
  column->addWidget(code_);
  QLabel* help = form::text(Translations::tr("cupom_caracteres_validos"), 12, 400,
                            QColor::fromRgba(0xFF8A8A8A), content);
  column->addWidget(help);

  // 3. The benefit tiles.
  column->addWidget(form::sectionLabel(Translations::tr("tipo_de_beneficio"), content));
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  for (int i = 0; i < 3; ++i) {
    auto* tile = new QPushButton(Translations::tr(kTileKeys[i]), content);
    tile->setObjectName(QString::fromLatin1(kTileNames[i]));
    tile->setMinimumHeight(64);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setIconSize(QSize(22, 22));
    // Tile 1, for example, sets the fixed type, and refresh() converts the type back to an index
    // to mark that tile.
    const auto type = static_cast<CouponBenefitTypeEnum>(i);
    connect(tile, &QPushButton::clicked, this, [this, type] { provider_->setBenefitType(type); });
    tiles->addWidget(tile, 1);
    tiles_[i] = tile;
  }
  column->addLayout(tiles);

  // 4. The benefit fields by type.
  benefit_ = new QStackedWidget(content);
  auto* percentPage = new QWidget(benefit_);
  auto* percentRow = new QHBoxLayout(percentPage);
  percentRow->setContentsMargins(0, 0, 0, 0);
  percentRow->setSpacing(16);
  InputApp::Options percentOptions;
  percentOptions.controller = &provider_->percentController();
  // The percent and the fixed field share this focus node. They stand on different pages of
  // benefit_, so only one of them is showing at a time and the provider needs no knowledge of
  // which.
  percentOptions.focusNode = &provider_->valueFocus();
  percentOptions.hint = QStringLiteral("10");
  percentOptions.maxLength = 5;
  percentOptions.keyboardType = InputApp::KeyboardType::number;
  percentOptions.inputFormatters = {couponPercentFormatter()};
  percentOptions.refusedInputError = InputApp::numberRefusal();
  percentOptions.textInputAction = InputApp::TextInputAction::next;
  percent_ = new InputApp(percentOptions, percentPage);
  percent_->setObjectName(QStringLiteral("percentField"));
  // The cap has no focus node of its own, unlike the percent, fixed and minimum order fields.
  cap_ = couponMoneyField(&provider_->capController(), nullptr, percentPage);
  cap_->setObjectName(QStringLiteral("capField"));
  percentRow->addWidget(
      couponLabelled(Translations::tr("percentual_de_desconto"), percent_, percentPage), 1);
  percentRow->addWidget(
      couponLabelled(Translations::tr("cupom_limitar_desconto_a"), cap_, percentPage), 1);
  auto* fixedPage = new QWidget(benefit_);
  auto* fixedRow = new QHBoxLayout(fixedPage);
  fixedRow->setContentsMargins(0, 0, 0, 0);
  fixedRow->setSpacing(16);
  fixed_ = couponMoneyField(&provider_->fixedController(), &provider_->valueFocus(), fixedPage);
  fixed_->setObjectName(QStringLiteral("fixedField"));
  fixedRow->addWidget(couponLabelled(Translations::tr("valor_do_desconto"), fixed_, fixedPage), 1);
  // An empty place beside the amount. refresh() puts the minimum order box here for a fixed
  // discount; for the other types this page is not shown.
  auto* fixedMinHost = new QWidget(fixedPage);
  fixedMinSlot_ = new QVBoxLayout(fixedMinHost);
  fixedMinSlot_->setContentsMargins(0, 0, 0, 0);
  fixedRow->addWidget(fixedMinHost, 1);
  auto* notePage = new QWidget(benefit_);
  auto* noteColumn = new QVBoxLayout(notePage);
  noteColumn->setContentsMargins(0, 0, 0, 0);
  note_ = form::text(Translations::tr("cupom_frete_gratis_nota"), 13, 500,
                     QColor::fromRgba(0xFF2F5E9E), notePage);
  note_->setObjectName(QStringLiteral("freeShippingNote"));
  note_->setStyleSheet(note_->styleSheet() +
                       QStringLiteral("background:#EAF2FC;border-radius:10px;padding:10px 12px;"));
  noteColumn->addWidget(note_);
  noteColumn->addStretch(1);
  // The pages are added in enum order, because refresh() uses the type's number as the page index.
  benefit_->addWidget(percentPage);
  benefit_->addWidget(fixedPage);
  benefit_->addWidget(notePage);
  column->addWidget(benefit_);

  // 5. The conditions.
  column->addSpacing(6);
  column->addWidget(couponHeading(Translations::tr("condicoes"), content));
  auto* dates = new QHBoxLayout;
  dates->setSpacing(16);
  startHost_ = new QWidget(content);
  // A layout made with a widget as its parent installs itself there, so the pointer need not be
  // kept; refreshDates() reaches it through host->layout(). The host stays in place while the
  // field inside it is replaced.
  new QVBoxLayout(startHost_);
  startHost_->layout()->setContentsMargins(0, 0, 0, 0);
  endHost_ = new QWidget(content);
  auto* endColumn = new QVBoxLayout(endHost_);
  endColumn->setContentsMargins(0, 0, 0, 0);
  dates->addWidget(couponLabelled(Translations::tr("inicio_da_validade"), startHost_, content), 1);
  auto* endBox = new QWidget(content);
  auto* endBoxColumn = new QVBoxLayout(endBox);
  endBoxColumn->setContentsMargins(0, 0, 0, 0);
  endBoxColumn->setSpacing(4);
  endBoxColumn->addWidget(couponLabelled(Translations::tr("fim_da_validade"), endHost_, endBox));
  // One error line serves both dates and stands under the end date.
  dateError_ = form::errorLine(endBox);
  dateError_->setObjectName(QStringLiteral("dateError"));
  endBoxColumn->addWidget(dateError_);
  dates->addWidget(endBox, 1);
  column->addLayout(dates);
  // The other place for the minimum order box, used for percent and free shipping.
  auto* conditionsMinHost = new QWidget(content);
  conditionsMinSlot_ = new QVBoxLayout(conditionsMinHost);
  conditionsMinSlot_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(conditionsMinHost);
  // Belongs to neither place yet. The first refresh() finds its parent different from the chosen
  // place and moves it in.
  minOrderBox_ = buildMinOrderBox();
  firstPurchase_ = product_form::switchRow(
      Translations::tr("somente_primeira_compra"),
      [this](bool value) { provider_->setFirstPurchaseOnly(value); }, content);
  firstPurchase_->setObjectName(QStringLiteral("firstPurchaseSwitch"));
  column->addWidget(firstPurchase_);

  // 6. The limits.
  column->addSpacing(6);
  column->addWidget(couponHeading(Translations::tr("limites"), content));
  auto* limits = new QHBoxLayout;
  limits->setSpacing(16);
  usageLimit_ = couponLimitField(&provider_->usageLimitController(),
                                 InputApp::TextInputAction::next, content);
  usageLimit_->setObjectName(QStringLiteral("usageLimitField"));
  perClient_ = couponLimitField(&provider_->usageLimitPerClientController(),
                                InputApp::TextInputAction::done, content);
  perClient_->setObjectName(QStringLiteral("usageLimitPerClientField"));
  limits->addWidget(couponLabelled(Translations::tr("limite_total_de_usos"), usageLimit_, content),
                    1);
  limits->addWidget(couponLabelled(Translations::tr("limite_por_cliente"), perClient_, content), 1);
  column->addLayout(limits);

  // 7. Active.
  active_ = product_form::switchRow(
      Translations::tr("cupom_ativo"), [this](bool value) { provider_->setIsActive(value); },
      content);
  active_->setObjectName(QStringLiteral("activeSwitch"));
  column->addWidget(active_);

  // 8. The preview.
  preview_ = new QWidget(content);
  preview_->setObjectName(QStringLiteral("couponPreview"));
  preview_->setAttribute(Qt::WA_StyledBackground);
  // Goes through KitTheme because of the "@primary" name in the style.
  KitTheme::setStyleSheet(
      preview_, QStringLiteral("#couponPreview{background:@primary/20;border-radius:12px;}"));
  auto* previewColumn = new QVBoxLayout(preview_);
  previewColumn->setContentsMargins(14, 10, 14, 12);
  previewColumn->setSpacing(6);
  previewColumn->addWidget(form::text(Translations::tr("como_o_cliente_ve"), 12, 500,
                                      QColor::fromRgba(0xFF717171), preview_));
  auto* previewRow = new QHBoxLayout;
  previewRow->setSpacing(8);
  auto* tag = kitIconLabel(QStringLiteral("local_offer"), 20, KitThemeColor::primary(), preview_);
  tag->setObjectName(QStringLiteral("previewTag"));
  previewRow->addWidget(tag, 0, Qt::AlignTop);
  previewText_ = form::text(QString(), 16, 600, form::primaryColor(), preview_);
  previewText_->setObjectName(QStringLiteral("previewText"));
  previewRow->addWidget(previewText_, 1);
  previewColumn->addLayout(previewRow);
  column->addWidget(preview_);
  // Spare height gathers below the preview and does not spread the sections apart.
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  cancelButton()->setObjectName(QStringLiteral("cancelCoupon"));
  saveButton()->setObjectName(QStringLiteral("saveCoupon"));

  // Follows last: refresh() uses the tiles, both places for the minimum order, the switches and
  // the preview without null checks, so all of them must exist by now.
  holderLink_.follow(this, provider_, &CouponRegisterWidget::refresh);
}

QWidget* CouponRegisterWidget::buildMinOrderBox() {
  // There is one minimum order field for all types. Moving it, instead of keeping a copy in each
  // place, means one field for the controller, the focus node and the error.
  minOrder_ = couponMoneyField(&provider_->minOrderController(), &provider_->minOrderFocus(), this);
  minOrder_->setObjectName(QStringLiteral("minOrderField"));
  return couponLabelled(Translations::tr("pedido_minimo"), minOrder_, this);
}

void CouponRegisterWidget::refreshDates() {
  const QString startText = CouponRegisterWidgetProvider::dateText(provider_->startsAt());
  const QString endText = CouponRegisterWidgetProvider::dateText(provider_->endsAt());
  // Makes a new date field and swaps it for the old one. `field` is a reference to the member
  // pointer, so start_ or end_ points at the new field afterwards. The callbacks copy `start`
  // because they run long after this function has returned.
  const auto rebuild = [this](QWidget* host, InputClicable*& field, const QString& text,
                              bool start) {
    InputClicable::Options options;
    options.hint = Translations::tr("toque_para_selecionar");
    // Without a date there is only the hint and no clear action. With one, clearing sets the
    // provider's date to none, and a refresh then sees an empty text and rebuilds the field
    // without it.
    if (!text.isEmpty()) {
      options.value = text;
      options.onClear = [this, start] {
        if (start) {
          provider_->setStartsAt(std::nullopt);
        } else {
          provider_->setEndsAt(std::nullopt);
        }
      };
    }
    options.onTap = [this, start] {
      if (start) {
        provider_->pickStartDate();
      } else {
        provider_->pickEndDate();
      }
    };
    auto* made = new InputClicable(options, host);
    made->setObjectName(start ? QStringLiteral("startField") : QStringLiteral("endField"));
    if (field != nullptr) {
      // The old field may be the one whose clear or tap led here, so it must not be deleted while
      // its own callback could still be running. It is hidden at once and deleted from the event
      // loop.
      field->hide();
      field->deleteLater();
    }
    host->layout()->addWidget(made);
    field = made;
  };
  // A refresh that leaves a date's text unchanged keeps its field, so typing elsewhere does not
  // rebuild it. datesBuilt_ forces the first pass: with no date chosen, the text could equal the
  // one remembered and no field would ever be made.
  if (!datesBuilt_ || startText != startShown_) rebuild(startHost_, start_, startText, true);
  if (!datesBuilt_ || endText != endShown_) rebuild(endHost_, end_, endText, false);
  startShown_ = startText;
  endShown_ = endText;
  datesBuilt_ = true;
}

// Copies the provider's state into the widgets and may run any number of times. Parts that are
// costly or disturbing to replace, the minimum order box and the date fields, are touched only
// when they have to change.
void CouponRegisterWidget::refresh() {
  const int type = static_cast<int>(provider_->benefitType());
  for (int i = 0; i < 3; ++i) {
    const bool selected = i == type;
    KitTheme::setStyleSheet(tiles_[i], tileStyle(selected));
    // The icon is a finished pixmap that the style sheet cannot recolour, so it is tinted again
    // whenever the selection may have changed: white on the brand colour, grey otherwise.
    tiles_[i]->setIcon(QIcon(
        KitPainting::tinted(KitPainting::icon(QString::fromLatin1(kTileIcons[i])), 22,
                            selected ? Qt::white : QColor(0x71, 0x71, 0x71), devicePixelRatioF())));
  }
  benefit_->setCurrentIndex(type);
  // The minimum order stands beside the fixed amount, else in the
  // conditions.
  QVBoxLayout* slot =
      provider_->benefitType() == CouponBenefitTypeEnum::fixed ? fixedMinSlot_ : conditionsMinSlot_;
  // The parent tells where the box stands now. Switching between percent and free shipping keeps
  // the same place, so the box is left alone and does not lose the focus.
  if (minOrderBox_->parentWidget() != slot->parentWidget()) {
    if (QLayout* was =
            minOrderBox_->parentWidget() ? minOrderBox_->parentWidget()->layout() : nullptr)
      was->removeWidget(minOrderBox_);
    minOrderBox_->setParent(slot->parentWidget());
    slot->addWidget(minOrderBox_);
    // Changing the parent hides a widget in Qt, so it has to be shown again.
    minOrderBox_->show();
  }
  // No error becomes an empty string, passed on in the same call so that an earlier message does
  // not stay behind.
  product_form::setFieldError(code_, provider_->codeError().value_or(QString()));
  // The provider has one error for the value, whichever type is chosen. Both fields get it, and
  // only the one on the current page is seen.
  product_form::setFieldError(percent_, provider_->valueError().value_or(QString()));
  product_form::setFieldError(fixed_, provider_->valueError().value_or(QString()));
  product_form::setFieldError(minOrder_, provider_->minOrderError().value_or(QString()));
  form::setError(dateError_, provider_->dateError().value_or(QString()));
  refreshDates();
  firstPurchase_->setValue(provider_->firstPurchaseOnly());
  active_->setValue(provider_->isActive());
  const QString preview = provider_->previewText();
  previewText_->setText(preview);
  // The whole panel disappears when there is nothing to preview, not just the text.
  preview_->setVisible(!preview.isEmpty());
  setBusy(provider_->isLoading());
}

// Opens the form in a dialog. The provider must not be null, as the title is read from it before
// the form exists; the form then becomes its owner.
KitDialog* CouponRegisterWidget::open(QWidget* context, CouponRegisterWidgetProvider* provider) {
  FormFrame::DialogOptions dialog;
  dialog.objectName = QStringLiteral("couponRegister");
  dialog.title = Translations::tr(provider->isEditing() ? "editar_cupom" : "novo_cupom");
  dialog.minWidth = 560;
  dialog.maxWidth = kCouponFormWidth;
  return FormFrame::openDialog(context, dialog, [provider](KitDialog* shell) {
    auto* form = new CouponRegisterWidget(provider, shell->card());
    form->setFixedHeight(kCouponFormHeight);
    // The form only announces the cancel and knows nothing of the dialog; this connection is what
    // closes it.
    QObject::connect(form, &CouponRegisterWidget::cancelRequested, shell, &QDialog::reject);
    return form;
  });
}

// Returns at once with the dialog open and does not wait for an answer. Only the confirm button
// calls onPick; cancelling or dismissing the dialog calls nothing.
KitDialog* CouponRegisterWidget::openDatePicker(QWidget* context, QDate initial, QDate first,
                                                QDate last, std::function<void(QDate)> onPick) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("couponDatePicker"));
  // The dialog deletes itself when it closes, so a caller must not keep the returned pointer
  // beyond that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* calendar = new QCalendarWidget(dialog->card());
  calendar->setObjectName(QStringLiteral("couponCalendar"));
  // Limits the days that can be chosen to first through last, both included. Qt ignores the call
  // if either date is invalid, which leaves the calendar's default range.
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(initial);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setMinimumSize(320, 240);
  column->addWidget(calendar);
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr("confirmar");
  pair.onCancel = [dialog] { dialog->reject(); };
  pair.onConfirm = [dialog, calendar, onPick = std::move(onPick)] {
    // The day is read before accept(), because the calendar belongs to the dialog and the dialog
    // is deleted after closing. onPick runs last, so whatever it opens does not appear over a
    // picker that is still showing.
    const QDate day = calendar->selectedDate();
    dialog->accept();
    if (onPick) onPick(day);
  };
  auto* buttons = new AlertButtons(pair, dialog->card());
  buttons->confirmButton()->setObjectName(QStringLiteral("confirmCouponDate"));
  column->addWidget(buttons);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
