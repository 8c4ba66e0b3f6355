// The shift cards drawn offscreen: a full and an empty summary read by their
// labels, the shift's own data, and the closing verdict in its colour.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QLabel>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "pages/cash_register/closing_result_card.h"
#include "pages/cash_register/shift_info_card.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "cash_test_json.h"
#include "utils/json.h"

namespace cash_test {
namespace {

using zunaro::CashRegister;
using zunaro::CashRegisterSummary;

// Reads the labels in the order `findChildren` gives them, so the tests can compare whole lists.
// An empty list means that no label of that name exists, which is how the tests check that a part
// is left out. A hidden label would still be counted, because the search ignores visibility.
QStringList texts(const QWidget& root, const QString& objectName) {
  QStringList out;
  for (const QLabel* label : root.findChildren<QLabel*>(objectName)) out << label->text();
  return out;
}

// The summary card draws its texts itself and names each one's part.
QStringList texts(const zunaro::CashRegisterSummaryCard& card, const QString& part) {
  // Overload resolution picks this version when the argument is typed as the summary card, since
  // that match beats the conversion to QWidget. The same card passed through a plain QWidget
  // reference would go to the label search above.
  return card.texts(part);
}

// What an accessibility tool reads from the card: one static text each.
QStringList accessibleTexts(zunaro::CashRegisterSummaryCard& card) {
  QStringList out;
  // Null when Qt has no accessible interface for the card. The empty list returned then fails the
  // comparison with the shown texts instead of crashing.
  QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&card);
  if (!pane) return out;
  for (int at = 0; at < pane->childCount(); ++at) {
    QAccessibleInterface* child = pane->child(at);
    // Children with another role are passed over, so they do not disturb the order of the texts.
    if (child && child->role() == QAccessible::StaticText) {
      out << child->text(QAccessible::Name);
    }
  }
  return out;
}

// Renders the widget at `width` and keeps the picture beside the test's
// output for a look.
QImage render(QWidget& widget, int width, const QString& name) {
  // Lets the widget go through a real show, with its polish and layout, without a window appearing
  // on the desktop.
  widget.setAttribute(Qt::WA_DontShowOnScreen);
  // `heightForWidth` gives -1 for a widget whose height does not depend on its width. The 10 is a
  // provisional height that the resize after the show replaces.
  widget.resize(width, widget.heightForWidth(width) > 0 ? widget.heightForWidth(width) : 10);
  widget.show();
  // Resized again because the size hint is read here with the widget shown and at its final width.
  // Grabbing before this step would use the provisional height.
  widget.resize(width, widget.sizeHint().height());
  const QImage image = widget.grab().toImage();
  // The result of the save is ignored, so an unwritable temporary folder does not fail a test. The
  // name is fixed, so a later run replaces the picture.
  image.save(QDir::temp().filePath(QStringLiteral("zunaro_cash_%1.png").arg(name)));
  return image;
}

// True as soon as one pixel lies within 7 of the colour on each channel, which leaves room for
// smoothed edges. For 0xFF33AF03, whose green is 175, a green from 168 to 182 passes. Alpha is not
// compared.
bool hasColour(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) < 8 &&
          std::abs(pixel.green() - colour.green()) < 8 &&
          std::abs(pixel.blue() - colour.blue()) < 8) {
        return true;
      }
    }
  }
  return false;
}

TEST(CashCardsWidgetTest, AFullSummaryShowsEverySectionAndItsFigures) {
  // Given a name so that it lives until the test ends. As a nameless temporary it would be gone
  // before the card is made.
  const Portuguese l10n;
  const CashRegisterSummary summary = CashRegisterSummary::fromMap(parsed(R"({
      "opening_amount": 150, "cash_sales": 60, "other_sales": 40, "total_received": 100,
      "open_amount": 12, "deposits": 20, "withdrawals": 5,
      "client_tax_charged": 1.5, "company_absorbed_tax": 2, "net_revenue": 100,
      "product_cost": 30, "real_net_revenue": 70,
      "fees": {"service_fee": 8, "discount": 3},
      "online_fees": {"total": 0.004},
      "credit": {"total": 50, "pending": 20, "count": 2},
      "prepaid": {"deposits_count": 1, "deposits_net": -10},
      "closing_adjustment": {"type": "surplus", "amount": 2},
      "payment_methods": [
        {"name": "Dinheiro", "type": "cash", "count": 2, "total": 60},
        {"name": "Cartão de crédito com um nome muito longo para caber", "type": "credit_card",
         "count": 3, "total": 140}]})"));
  zunaro::CashRegisterSummaryCard card(summary);
  render(card, 560, QStringLiteral("summary_full"));

  // The gap after R$ is a non-breaking space; an ordinary space in the expected text would not
  // compare equal.
  EXPECT_EQ(texts(card, QStringLiteral("salesTotal")),
            QStringList{QStringLiteral("R$\u00a0100,00")});
  EXPECT_EQ(texts(card, QStringLiteral("metricValue")),
            (QStringList{QStringLiteral("5"), QStringLiteral("R$\u00a020,00")}));
  // Rows are looked up by their translation key, so a changed wording does not break this check.
  const QStringList keys = card.rowKeys();
  for (const char* key :
       {"vendido_em_fiado", "cargas_de_pre_pago", "ajuste_de_fechamento", "cobrada_do_cliente",
        "custo_da_maquininha", "liquido_real", "taxa_de_servico", "desconto"}) {
    EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
  }
  // The fixture's online fee is 0.004, less than half a cent, so it would print as 0,00. Such a
  // row must be left out.
  EXPECT_FALSE(keys.contains(QStringLiteral("custo_pagamento_online")));
  const QStringList note = texts(card, QStringLiteral("openOrdersNote"));
  // Stops the test here if the note is missing, because `first()` below needs a non-empty list.
  ASSERT_EQ(note.size(), 1);
  // Translated by the app's tables, not by Qt's own tr(), which only knows the key.
  EXPECT_NE(note.first(), QStringLiteral("liquido_real_comandas_abertas"));
  EXPECT_EQ(note.first(),
            zunaro::Translations::tr(QStringLiteral("liquido_real_comandas_abertas")));
  // Shares are measured against the sales of 100. Cash has 60 and gives 60%; the card has 140,
  // which would be 140% and is capped at 100%.
  EXPECT_EQ(texts(card, QStringLiteral("sharePercent")),
            (QStringList{QStringLiteral("60%"), QStringLiteral("100%")}));
  // A method above the sales fills its bar and no more.
  EXPECT_EQ(card.shareFractions(), (QList<double>{0.6, 1.0}));
  // The long name must be reported whole, whatever the drawing does with it at a width of 560.
  EXPECT_EQ(texts(card, QStringLiteral("methodName")),
            (QStringList{QStringLiteral("Dinheiro"),
                         QStringLiteral("Cartão de crédito com um nome muito longo para caber")}));
  EXPECT_EQ(
      texts(card, QStringLiteral("methodCount")),
      (QStringList{zunaro::Translations::tr(QStringLiteral("qtd_pedidos"), QStringLiteral("2")),
                   zunaro::Translations::tr(QStringLiteral("qtd_pedidos"), QStringLiteral("3"))}));
  EXPECT_FALSE(card.showsEmptyPaymentMethods());
  EXPECT_TRUE(texts(card, QStringLiteral("emptyMessage")).isEmpty());

  // Accessibility tools read every shown text, in order.
  QStringList shown;
  for (const auto& text : card.shownTexts()) shown << text.text;
  // Comparing whole lists checks order and number too: a text drawn but not exposed, or exposed
  // twice, fails here.
  EXPECT_EQ(accessibleTexts(card), shown);
  EXPECT_TRUE(shown.contains(QStringLiteral("R$\u00a0140,00")));
  EXPECT_TRUE(shown.contains(zunaro::Translations::tr(QStringLiteral("vendido_em_fiado"))));
}

TEST(CashCardsWidgetTest, AnEmptySummaryShowsTheAlwaysShownParts) {
  const Portuguese l10n;
  // Figures as texts or null and methods that are no list read as nothing.
  const CashRegisterSummary summary = CashRegisterSummary::fromMap(
      parsed(R"({"cash_sales": "muito", "other_sales": null, "payment_methods": {"a": 1}})"));
  zunaro::CashRegisterSummaryCard card(summary);
  render(card, 420, QStringLiteral("summary_empty"));
  // Unusable input has to give zeros, not blank or missing metrics.
  EXPECT_EQ(texts(card, QStringLiteral("metricValue")),
            (QStringList{QStringLiteral("0"), QStringLiteral("R$\u00a00,00")}));
  // These seven rows appear without any figure behind them. Adding a row, or making one
  // conditional, changes this count.
  EXPECT_EQ(card.rowKeys().size(), 7);
  EXPECT_TRUE(card.showsEmptyPaymentMethods());
  EXPECT_TRUE(texts(card, QStringLiteral("sharePercent")).isEmpty());
  EXPECT_EQ(texts(card, QStringLiteral("emptyMessage")),
            QStringList{zunaro::Translations::tr(QStringLiteral("nenhuma_venda_registrada"))});
  EXPECT_TRUE(texts(card, QStringLiteral("openOrdersNote")).isEmpty());

  // A huge figure still becomes a money text.
  const CashRegisterSummary huge =
      CashRegisterSummary::fromMap(parsed(R"({"cash_sales": 1e18, "other_sales": 1e18})"));
  zunaro::CashRegisterSummaryCard hugeCard(huge);
  const QStringList total = texts(hugeCard, QStringLiteral("salesTotal"));
  ASSERT_EQ(total.size(), 1);
  EXPECT_TRUE(total.front().startsWith(QStringLiteral("R$"))) << total.front().toStdString();
  EXPECT_TRUE(total.front().endsWith(QStringLiteral(",00"))) << total.front().toStdString();
}

TEST(CashCardsWidgetTest, TheShiftInfoShowsWhatItIsGiven) {
  const Portuguese l10n;
  // The expected times are three hours behind the UTC times given here: 11:00Z reads 08:00 and
  // 20:30Z reads 17:30.
  const CashRegister shift = CashRegister::fromMap(parsed(R"({
      "id": 3, "opened_at": "2025-02-03T11:00:00Z", "closed_at": "2025-02-03T20:30:00Z",
      "opening_amount": 150, "opened_by": {"id": 1, "name": ""},
      "closed_by": {"id": 2, "name": "Bruno"},
      "opening_notes": "   ", "closing_notes": "  Conferido  "})"));
  // The flag decides what is shown, not the data: this shift has a closing time, user and notes,
  // yet with false none of them may appear.
  zunaro::ShiftInfoCard open(shift, false);
  EXPECT_EQ(texts(open, QStringLiteral("tileValue")),
            (QStringList{QStringLiteral("03/02/2025 08:00"), QStringLiteral("R$\u00a0150,00")}));
  // The opening user has an empty name, so no user label is made at all.
  EXPECT_TRUE(texts(open, QStringLiteral("tileUser")).isEmpty());
  // The opening notes hold nothing but blanks and count as absent.
  EXPECT_TRUE(texts(open, QStringLiteral("notesText")).isEmpty());

  zunaro::ShiftInfoCard closed(shift, true);
  render(closed, 420, QStringLiteral("shift_info"));
  // The order is opened, closed, opening fund: the closing time goes in between the two tiles of
  // the open view.
  EXPECT_EQ(texts(closed, QStringLiteral("tileValue")),
            (QStringList{QStringLiteral("03/02/2025 08:00"), QStringLiteral("03/02/2025 17:30"),
                         QStringLiteral("R$\u00a0150,00")}));
  EXPECT_EQ(texts(closed, QStringLiteral("tileUser")), QStringList{QStringLiteral("Bruno")});
  // Notes with real text keep their outer blanks; trimming serves to decide whether there is
  // anything to show.
  EXPECT_EQ(texts(closed, QStringLiteral("notesText")),
            QStringList{QStringLiteral("  Conferido  ")});
}

TEST(CashCardsWidgetTest, TheVerdictIsDrawnInItsColour) {
  const Portuguese l10n;
  struct Case {
    const char* name;
    const char* json;
    QRgb colour;
    const char* verdict;
    const char* difference;
  };
  // A difference of 0.001 is below a cent and counts as a match, and so does a shift without
  // figures. For a shortage the verdict names the plain amount, 3,00, while the difference keeps
  // its sign, -3,00.
  const Case cases[] = {
      {"matched", R"({"counted_amount": 100, "expected_amount": 100, "difference": 0.001})",
       0xFF33AF03, "Caixa bateu", "R$\u00a00,00"},
      {"missing", R"({})", 0xFF33AF03, "Caixa bateu", "R$\u00a00,00"},
      {"surplus", R"({"counted_amount": 112.5, "expected_amount": 100, "difference": 12.5})",
       0xFF3399CB, "Sobra de R$\u00a012,50", "R$\u00a012,50"},
      {"shortage", R"({"counted_amount": 97, "expected_amount": 100, "difference": -3})",
       0xFFC42033, "Falta de R$\u00a03,00", "-R$\u00a03,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::ClosingResultCard card(CashRegister::fromMap(parsed(c.json)));
    render(card, 420, QStringLiteral("verdict_") + QLatin1String(c.name));
    EXPECT_EQ(texts(card, QStringLiteral("verdictText")),
              QStringList{QString::fromUtf8(c.verdict)});
    EXPECT_EQ(texts(card, QStringLiteral("differenceAmount")),
              QStringList{QString::fromUtf8(c.difference)});
    QLabel* verdict = card.findChild<QLabel*>(QStringLiteral("verdictText"));
    ASSERT_NE(verdict, nullptr);
    // Just the verdict label is grabbed, so the same colour elsewhere on the card cannot satisfy
    // the check.
    EXPECT_TRUE(hasColour(verdict->grab().toImage(), QColor::fromRgba(c.colour)));
  }
}

}  // namespace
}  // namespace cash_test
