#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include "widgets/kit/country_picker_dialog.h"

class QLineEdit;
class QPushButton;

namespace zunaro {

// A phone number: the country (flag and dialling code, chosen in the country
// chooser with the South American favourites first) and the national number,
// laid out as the country writes it while it is typed. Letters are dropped
// and at most 15 digits are kept. A pasted international number ("+54 9 11
// …") switches the country to the number's own. Every change of either
// half is reported with the country's ISO code and the national digits.
class PhoneNumberField : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMaxDigits = 15;

  explicit PhoneNumberField(QString iso = QStringLiteral("BR"), QString digits = {},
                            QWidget* parent = nullptr);

  const QString& isoCode() const { return iso_; }
  const QString& digits() const { return digits_; }
  // From the owner: no numberChanged.
  void setNumber(const QString& iso, const QString& digits);
  void setError(const QString& error);

  QLineEdit* lineEdit() const { return edit_; }
  QPushButton* countryButton() const { return country_; }
  // The chooser while it is open.
  CountryPickerDialog* countryPicker() const { return picker_; }
  void openCountries();

  // The favourites the chooser lists first.
  static const QStringList& favouriteCountries();

 Q_SIGNALS:
  void numberChanged(const QString& iso, const QString& digits);

 private:
  void edited(const QString& text);
  void chooseCountry(const QString& iso);
  void show_();

  QString iso_;
  QString digits_;
  QPushButton* country_{};
  QLineEdit* edit_{};
  QPointer<CountryPickerDialog> picker_;
};

}  // namespace zunaro
