#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/payment_method.h"
#include "widgets/kit/holder_view.h"

class QLabel;

namespace zunaro {

class Api;
class ChoiceSummaryField;
class Feedback;
class KitDialog;

// The payment-method filter's state: the chosen methods and the owner's
// callback. Its picker opens in multiple choice with nothing ticked; its
// "selecionar" replaces the whole choice (an empty list clears it).
class PaymentMethodFilterWidgetProvider : public QObject {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<PaymentMethod>&)>;

  // The picker it opens reads the methods through `api` and reports through
  // `feedback`.
  PaymentMethodFilterWidgetProvider(OnSelect onSelect, QList<PaymentMethod> initial, Api& api,
                                    Feedback* feedback, QObject* parent = nullptr);

  const QList<PaymentMethod>& selected() const { return selected_; }
  // "toque_para_selecionar", or the chosen names joined by ", ".
  QString description() const;
  // The feedback it was given (may be null).
  Feedback* feedback() const;
  // Opens the picker over `context`'s window; answers its dialog.
  KitDialog* openSelect(QWidget* context);

 Q_SIGNALS:
  void changed();

 private:
  void choose(const QList<PaymentMethod>& methods);

  OnSelect onSelect_;
  QList<PaymentMethod> selected_;
  Api& api_;
  Feedback* feedback_{};
};

// The filter's field: the label "formas_de_pagamento" (with a help button
// when a help text is given), a grey box with the description that opens
// the picker, and a square search button beside it that does the same.
class PaymentMethodFilterWidget : public HolderView<QWidget, PaymentMethodFilterWidgetProvider> {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit PaymentMethodFilterWidget(PaymentMethodFilterWidgetProvider* provider,
                                     QString helpText = {}, QWidget* parent = nullptr);

  QLabel* descriptionLabel() const;

 private:
  void refresh();

  QString helpText_;
  ChoiceSummaryField* field_{};
};

}  // namespace zunaro
