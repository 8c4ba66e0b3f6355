#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "models/order.h"
#include "utils/clock.h"
#include "widgets/payments/pix_qr_code.h"

class QLabel;

namespace zunaro {

class AuthProvider;
class KitDialog;

// What the Pix dialog reads of the signed-in company.
struct PixCompany {
  std::optional<QString> pixKey;
  QString name;
  QString city;
  QString cep;
  qint64 companyId{};

  static PixCompany fromAuth(const AuthProvider& auth);
};

// The Pix QR code of an amount: the instructions and a close button over a
// QR code of the company's Pix payload. Without a key (or with one no code
// can hold) the registration instructions show instead; without the
// company's name or city, that error. The payload, with its time-based
// reference, is made once per opening: a resize keeps it.
class ShowPixWidget : public QWidget {
  Q_OBJECT

 public:
  ShowPixWidget(Order order, double amount, PixCompany company, Clock clock = {},
                QWidget* parent = nullptr);

  // Empty when no code is shown.
  const QString& payload() const { return payload_; }
  // The translation key of the text shown in place of a code; empty when a
  // code is shown.
  const QString& messageKey() const { return messageKey_; }
  const std::optional<PixQrMatrix>& matrix() const { return matrix_; }
  // The code's side in pixels for the window's width.
  static int qrSide(int windowWidth);

  // The dialog over `context`'s window for the signed-in company.
  static KitDialog* open(QWidget* context, const Order& order, double amount, PixCompany company);

 Q_SIGNALS:
  void closeRequested();

 private:
  Order order_;
  double amount_{};
  QString payload_;
  QString messageKey_;
  std::optional<PixQrMatrix> matrix_;
};

}  // namespace zunaro
