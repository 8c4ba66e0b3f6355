/*
 * Fills one fixed page from a closed shift: the verdict on its difference chooses the big icon and
 * its colour, the same shift goes to the result card, and the home button closes the route, with
 * no later refresh.
 */
#include "pages/cash_register/cash_register_close_result_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "pages/cash_register/closing_result_card.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_navigation.h"

namespace zunaro {
namespace {

using cash_cards::toneColor;

}  // namespace

CashRegisterCloseResultScreen::CashRegisterCloseResultScreen(CashRegister shift,
                                                             ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CashRegisterCloseResultScreen"));
  ToolbarAppOptions bar;
  bar.title = Translations::tr("resultado_fechamento");
  bar.deps = toolbar;
  QVBoxLayout* layout = cash_card_parts::palePage(this, bar).column;

  QScrollArea* scroll = cash_card_parts::paleScroll();
  QVBoxLayout* items = cash_card_parts::centredColumn(scroll, 720, 20);
  // Icon and tone are read from this one verdict, so the badge's picture and colour can't
  // disagree.
  const cash_cards::Verdict verdict = cash_cards::verdict(shift.difference);
  QLabel* icon = cash_card_parts::iconBadge(verdict.icon, toneColor(verdict.tone), 96);
  icon->setObjectName(QStringLiteral("bigIcon"));
  // Stored as a plain int property, so the outcome can be read from the label without comparing
  // pixmaps.
  icon->setProperty("result", int(verdict.result));
  icon_ = icon;
  items->addWidget(icon, 0, Qt::AlignHCenter);
  QLabel* title = cash_card_parts::text(Translations::tr("caixa_fechado_com_sucesso"), 20, 700);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  items->addWidget(title);
  items->addWidget(new ClosingResultCard(shift));
  ButtonApp::Options home;
  home.text = Translations::tr("voltar_ao_inicio");
  home.onPressed = [this] { kit::closeRoute(this); };
  home_ = new ButtonApp(home);
  home_->setObjectName(QStringLiteral("homeButton"));
  items->addWidget(home_);
  items->addStretch(1);
  // The scroll area was created without a parent; adding it to the page's layout hands it to the
  // page.
  layout->addWidget(scroll, 1);
}

}  // namespace zunaro
