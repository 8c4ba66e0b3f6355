/*
 * Shows a phone number as a country button beside a line edit, both drawn from one pair of values,
 * iso_ and digits_. Owner calls, typing and the country chooser each change that pair first and
 * then call show_(), which rewrites both widgets from it. Typing and choosing also emit
 * numberChanged; setNumber() stays silent, so an owner can write a value back without a loop.
 */
#include "widgets/kit/phone_number_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

#include "utils/country_catalog.h"
#include "utils/phone/phone_numbers.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {

PhoneNumberField::PhoneNumberField(QString iso, QString digits, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("phoneNumberField"));
  setProperty("kitRole", QStringLiteral("phoneField"));
  setMinimumHeight(50);
  setStyleSheet(QStringLiteral(
      "QFrame[kitRole=\"phoneField\"] { background: white; border: 1px solid #C8C8C8; "
      "border-radius: 14px; }"
      "QFrame[kitRole=\"phoneField\"][hasError=\"true\"] { border-color: #D32F2F; }"
      "QPushButton { border: none; border-right: 1px solid #E0E0E0; padding: 0 10px; "
      "color: #232323; background: transparent; }"
      "QLineEdit { border: none; background: transparent; color: #252525; padding: 0 8px; }"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 10, 2);
  row->setSpacing(4);
  country_ = new QPushButton(this);
  country_->setObjectName(QStringLiteral("phoneCountry"));
  country_->setCursor(Qt::PointingHandCursor);
  country_->setFont(KitPainting::font(15));
  country_->setMinimumHeight(40);
  // Tab goes from the field before straight to the number; the country is
  // changed with the mouse, rarely.
  country_->setFocusPolicy(Qt::ClickFocus);
  row->addWidget(country_);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("phoneNumber"));
  edit_->setFont(KitPainting::font(16));
  edit_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  row->addWidget(edit_, 1);
  connect(country_, &QPushButton::clicked, this, &PhoneNumberField::openCountries);
  // textEdited fires for the user's input only, so the setText() in show_() does not lead back
  // into edited().
  connect(edit_, &QLineEdit::textEdited, this, &PhoneNumberField::edited);
  setNumber(iso, digits);
}

const QStringList& PhoneNumberField::favouriteCountries() {
  static const QStringList favourites{
      QStringLiteral("BR"), QStringLiteral("AR"), QStringLiteral("UY"), QStringLiteral("PY"),
      QStringLiteral("CL"), QStringLiteral("BO"), QStringLiteral("PE"), QStringLiteral("EC"),
      QStringLiteral("CO"), QStringLiteral("VE")};
  return favourites;
}

void PhoneNumberField::setNumber(const QString& iso, const QString& digits) {
  iso_ = iso.trimmed().toUpper();
  // A code with no dialling code falls back to BR, which gives the button a prefix to show and the
  // formatter a country to work with.
  if (PhoneNumbers::dialCodeOf(iso_) <= 0) iso_ = QStringLiteral("BR");
  digits_ = PhoneNumbers::digitsOf(digits).left(kMaxDigits);
  show_();
}

void PhoneNumberField::setError(const QString& error) {
  setProperty("hasError", !error.isEmpty());
  setToolTip(error);
  // Style sheet selectors on a property are matched when the widget is polished, so without this
  // pair the red border would neither appear nor go away. An empty error clears both border and
  // tooltip.
  style()->unpolish(this);
  style()->polish(this);
}

void PhoneNumberField::show_() {
  country_->setText(CountryCatalog::flag(iso_) + u' ' + iso_ + QStringLiteral("  +") +
                    QString::number(PhoneNumbers::dialCodeOf(iso_)));
  const QString shown = PhoneNumbers::formatAsTyped(iso_, digits_);
  if (edit_->text() != shown) edit_->setText(shown);
  edit_->setCursorPosition(int(shown.size()));
}

void PhoneNumberField::edited(const QString& text) {
  if (text.trimmed().startsWith(u'+')) {
    // A whole international number: its country comes with it.
    if (const auto parsed = PhoneNumbers::parse(text)) {
      iso_ = parsed->iso;
      digits_ = parsed->national.left(kMaxDigits);
      show_();
      Q_EMIT numberChanged(iso_, digits_);
      return;
    }
  }
  const QString digits = PhoneNumbers::digitsOf(text).left(kMaxDigits);
  // Compared before digits_ is overwritten. A letter typed after "11" leaves the digits at "11":
  // show_() takes the letter out of the edit and no signal is sent.
  const bool changed = digits != digits_;
  digits_ = digits;
  show_();
  if (changed) Q_EMIT numberChanged(iso_, digits_);
}

void PhoneNumberField::chooseCountry(const QString& iso) {
  // The digits are kept when the country changes; only their layout and the prefix are redone.
  if (iso.isEmpty() || iso == iso_ || PhoneNumbers::dialCodeOf(iso) <= 0) return;
  iso_ = iso;
  show_();
  Q_EMIT numberChanged(iso_, digits_);
}

void PhoneNumberField::openCountries() {
  // picker_ is a QPointer and the dialog deletes itself on close, so it turns null by itself and
  // the next click can open a new chooser.
  if (picker_) return;
  QLocale::Language language = QLocale().language();
  if (language == QLocale::C) language = QLocale::English;
  auto* picker =
      new CountryPickerDialog(CountryCatalog::countries(favouriteCountries(), language), window());
  picker->setObjectName(QStringLiteral("phoneCountryPicker"));
  picker->setAttribute(Qt::WA_DeleteOnClose);
  picker_ = picker;
  // The dialog belongs to the window and may outlive this field; with the field as context the
  // connection ends when the field is destroyed.
  connect(picker, &CountryPickerDialog::countryChosen, this,
          [this](const CountryOption& country) { chooseCountry(country.code); });
  picker->open();
}

}  // namespace zunaro
