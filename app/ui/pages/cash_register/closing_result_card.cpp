/*
 * Builds the whole card once, in the constructor, from the shift handed in; nothing of the shift
 * is kept, so changed figures need a new card. The difference is first turned into a verdict, and
 * the verdict's tone gives the one colour that tints the header and the difference row and marks
 * their icons and main texts. Widgets are made without a parent and pass to the card through the
 * layouts they are added to.
 */
#include "pages/cash_register/closing_result_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

using cash_cards::Tone;

// `_AmountBlock`: a label with a small icon above an amount.
QWidget* amountBlock(const char* objectName, const QString& icon, const QString& label,
                     double amount, Qt::Alignment alignment) {
  // Returned without a parent, so the caller has to put it into a layout that takes it over.
  auto* block = new QWidget;
  block->setObjectName(QLatin1String(objectName));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // The kit icon `icon` before the caption.
  const QColor grey = cash_cards::toneColor(Tone::Grey);
  auto* captionRow = new QHBoxLayout;
  captionRow->setSpacing(6);
  // The stretch goes on the side away from the alignment: before the icon it pushes icon and
  // caption to the right edge, after the caption it holds them at the left.
  if (alignment & Qt::AlignRight) captionRow->addStretch(1);
  captionRow->addWidget(cash_card_parts::iconLabel(icon, grey, 14));
  QLabel* caption = cash_card_parts::text(label, 12, 400, grey);
  caption->setAlignment(alignment);
  captionRow->addWidget(caption);
  if (!(alignment & Qt::AlignRight)) captionRow->addStretch(1);
  column->addLayout(captionRow);
  QLabel* shown = cash_card_parts::text(cash_card_parts::money(amount), 18, 700);
  shown->setObjectName(QStringLiteral("amount"));
  shown->setAlignment(alignment);
  column->addWidget(shown);
  return block;
}

}  // namespace

ClosingResultCard::ClosingResultCard(const CashRegister& shift, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ClosingResultCard"));
  const cash_cards::Verdict verdict = cash_cards::verdict(shift.difference);
  const QColor color = cash_cards::toneColor(verdict.tone);
  QColor tint = color;
  tint.setAlphaF(0.12);
  // The tint is written as #AARRGGBB because a plain colour name would drop the alpha, and the
  // texts would then sit on a solid box of their own colour. The selectors go by object name, so
  // the names given below must match them, and the white background and border stay off the child
  // labels.
  setStyleSheet(QStringLiteral("#ClosingResultCard { background: white; border: 1px solid "
                               "#ECECEC; border-radius: 14px; } #resultHeader, #differenceRow {"
                               " background: %1; border-radius: 12px; }")
                    .arg(tint.name(QColor::HexArgb)));
  // Leaves the outcome readable on the widget as a number, without going through the translated
  // text.
  setProperty("result", int(verdict.result));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(14);

  auto* header = new QFrame;
  header->setObjectName(QStringLiteral("resultHeader"));
  auto* headRow = new QHBoxLayout(header);
  headRow->setContentsMargins(14, 12, 14, 12);
  headRow->addWidget(cash_card_parts::iconBadge(verdict.icon, color, 40));
  auto* headText = new QVBoxLayout;
  headText->setSpacing(2);
  headText->addWidget(
      cash_card_parts::text(Translations::tr(QStringLiteral("resultado_fechamento")), 12, 400,
                            cash_cards::toneColor(Tone::Grey)));
  QLabel* verdictText = cash_card_parts::text(verdict.text, 17, 700, color);
  verdictText->setObjectName(QStringLiteral("verdictText"));
  verdictText->setWordWrap(true);
  headText->addWidget(verdictText);
  headRow->addLayout(headText, 1);
  column->addWidget(header);

  auto* amounts = new QHBoxLayout;
  // A missing amount is shown as zero, here and in the expected block. Both blocks have a stretch
  // of 1, which shares the width evenly on either side of the thin line.
  amounts->addWidget(amountBlock("countedBlock", QStringLiteral("payments"),
                                 Translations::tr(QStringLiteral("valor_contado")),
                                 shift.countedAmount.value_or(0.0), Qt::AlignLeft),
                     1);
  auto* between = new QFrame;
  between->setFixedWidth(1);
  between->setStyleSheet(QStringLiteral("background: #E6E6E6;"));
  amounts->addWidget(between);
  amounts->addWidget(amountBlock("expectedBlock", QStringLiteral("point_of_sale"),
                                 Translations::tr(QStringLiteral("saldo_esperado")),
                                 shift.expectedAmount.value_or(0.0), Qt::AlignRight),
                     1);
  column->addLayout(amounts);

  auto* difference = new QFrame;
  difference->setObjectName(QStringLiteral("differenceRow"));
  auto* diffRow = new QHBoxLayout(difference);
  diffRow->setContentsMargins(14, 10, 14, 10);
  diffRow->setSpacing(6);
  diffRow->addWidget(cash_card_parts::iconLabel(QStringLiteral("swap"), color, 16));
  diffRow->addWidget(
      cash_card_parts::text(Translations::tr(QStringLiteral("diferenca")), 13, 600, color));
  diffRow->addStretch(1);
  // Takes the difference from the verdict and not from the shift, so the amount agrees with the
  // wording in the header.
  QLabel* amount =
      cash_card_parts::text(cash_card_parts::money(verdict.difference), 15, 700, color);
  amount->setObjectName(QStringLiteral("differenceAmount"));
  diffRow->addWidget(amount);
  column->addWidget(difference);
}

}  // namespace zunaro
