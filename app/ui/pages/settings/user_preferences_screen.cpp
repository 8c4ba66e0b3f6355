/*
 * Builds the page of the signed-in user's switches and keeps it in step with its holder. The
 * constructor lays out the card and moves the frame's save button under it, then follows the
 * holder, whose state refresh() copies into the switches, the check-mark and the save button. A
 * flipped switch goes to a setter of the holder, and both save controls call the holder's save().
 * The switches are matched to preferences by position, so the row table and the value list in
 * refresh() must keep the same order.
 */
#include "pages/settings/user_preferences_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "routes/route_page.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/route_form_frame.h"
#include "widgets/kit/switch_app.h"
#include "widgets/settings/settings_page_parts.h"

namespace zunaro {
namespace {

constexpr int kPreferencesWidth = 1100;

// The route's bar with the check-mark that saves as the save button does.
FormFrameOptions preferencesFrame(UserPreferencesScreenProvider* provider, ToolbarDeps toolbar,
                                  KitIconButton* check) {
  ToolbarAppOptions bar;
  bar.title = Translations::tr("configuracoes_do_meu_usuario");
  bar.showUserMenu = false;
  bar.actions = {check};
  bar.deps = std::move(toolbar);
  return routeFormFrame(std::move(bar), [provider] { fireAndForget(provider->save()); });
}

// The press is ignored while a save is running, so a second press cannot start another. The button
// is made without a parent and is handed to the toolbar among its actions.
KitIconButton* checkMark(UserPreferencesScreenProvider* provider) {
  KitIconButton::Options check;
  check.icon = KitPainting::icon(QStringLiteral("check"));
  check.color = QColor(Qt::white);
  check.tooltip = Translations::tr("salvar_alteracoes");
  check.onPressed = [provider] {
    if (!provider->isSaving()) fireAndForget(provider->save());
  };
  auto* button = new KitIconButton(check);
  button->setObjectName(QStringLiteral("checkButton"));
  return button;
}

}  // namespace

// The check-mark is made before the delegated constructor runs because two places need the same
// button: the toolbar options passed to the base class and the check_ member that refresh() shows
// and hides.
UserPreferencesScreen::UserPreferencesScreen(UserPreferencesScreenProvider* provider,
                                             ToolbarDeps toolbar, QWidget* parent)
    : UserPreferencesScreen(provider, std::move(toolbar), checkMark(provider), parent) {}

UserPreferencesScreen::UserPreferencesScreen(UserPreferencesScreenProvider* provider,
                                             ToolbarDeps toolbar, KitIconButton* check,
                                             QWidget* parent)
    : FormFrame(preferencesFrame(provider, std::move(toolbar), check), parent),
      provider_(provider),
      toolbar_(static_cast<ToolbarApp*>(FormFrame::bar())),
      check_(check) {
  setObjectName(QStringLiteral("UserPreferencesScreen"));
  // As a child of the screen the holder is deleted with it, so callers must not delete it
  // themselves.
  provider_->setParent(this);
  QVBoxLayout* column = FormFrame::body();

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("preferencesScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(16, 24, 16, 24);
  auto* block = new QWidget(page);
  block->setMaximumWidth(kPreferencesWidth);
  auto* blockColumn = new QVBoxLayout(block);
  blockColumn->setContentsMargins(0, 0, 0, 0);
  blockColumn->setSpacing(24);
  settings_page::Card card = settings_page::card("receipt", "pedidos", block);
  card.card->setObjectName(QStringLiteral("preferencesCard"));
  // One switch: its two translation keys and the holder's setter. The label key also becomes the
  // switch's object name, so renaming a key renames the widget.
  struct Row {
    const char* label;
    const char* description;
    void (UserPreferencesScreenProvider::*set)(bool);
  };
  const Row rows[] = {
      {"ocultar_botoes_quantidade_pedido", "ocultar_botoes_quantidade_pedido_descricao",
       &UserPreferencesScreenProvider::hideEditOrderButton},
      {"esconder_campos_data_retroativa", "esconder_campos_data_retroativa_descricao",
       &UserPreferencesScreenProvider::hideRetroactiveFields},
      {"ocultar_botao_venda_rapida", "ocultar_botao_venda_rapida_descricao",
       &UserPreferencesScreenProvider::hideQuickSaleButton},
  };
  for (const Row& row : rows) {
    // The member pointer is copied for the lambda to capture by value. The table is local to the
    // constructor, and a reference into it would dangle by the time the user flips a switch.
    const auto set = row.set;
    SwitchApp* item = settings_page::switchRow(
        card.body, Translations::tr(row.label), Translations::tr(row.description),
        [this, set](bool value) { (provider_->*set)(value); }, card.card);
    item->setObjectName(QString::fromLatin1(row.label));
    switches_.append(item);
  }
  blockColumn->addWidget(card.card);

  // The options are read, changed and put back whole, so what the frame had already set on its
  // button stays as it was.
  ButtonApp::Options save = appSaveButton()->options();
  save.width = 260;
  save.height = 45;
  save.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("save")), 22, Qt::white,
                                        devicePixelRatioF()));
  save.iconSize = 22;
  appSaveButton()->setOptions(save);
  placeButtonsLast(blockColumn);
  // A layout aligns only a widget it already holds, so this has to come after the buttons are
  // placed in this column.
  blockColumn->setAlignment(appSaveButton(), Qt::AlignHCenter);
  blockColumn->addStretch(1);

  centred->addStretch(0);
  // The block takes the width first, up to its maximum, and the stretches share what is left. On a
  // page 1400 wide the margins leave 1368, the block gets 1100 and the remaining 268 is split
  // between the sides.
  centred->addWidget(block, 1, Qt::AlignTop);
  centred->addStretch(0);
  scroll->setWidget(page);
  column->addWidget(scroll, 1);

  // Comes after the widgets are built, since refresh() uses the switches, the check-mark and the
  // save button without checking them.
  holderLink_.follow(this, provider_, &UserPreferencesScreen::refresh);
  QPointer<UserPreferencesScreenProvider> held(provider_);
  setLeaveGuard([held]() -> QCoro::Task<bool> {
    // With the holder gone there is nothing to ask about, so leaving is allowed. The inner lambda
    // captures nothing, so its coroutine does not depend on the temporary closure that started it.
    if (!held) return []() -> QCoro::Task<bool> { co_return true; }();
    return held->alertClose();
  });
}

void UserPreferencesScreen::refresh() {
  const UserPreferences& preferences = provider_->preferences();
  // Same order as the rows in the constructor: switches_[i] shows values[i].
  const bool values[] = {preferences.hideEditOrderButton, preferences.hideRetroactiveFields,
                         preferences.hideQuickSaleButton};
  const bool saving = provider_->isSaving();
  for (int i = 0; i < switches_.size(); ++i) {
    SwitchAppOptions options = switches_[i]->options();
    // A switch that already shows the right value and state is left alone. When a save starts,
    // isDisabled is false and saving is true, so the switches are updated and locked; when it ends
    // they are updated again and unlocked.
    if (options.value == values[i] && options.isDisabled == saving) continue;
    options.value = values[i];
    options.isDisabled = saving;
    switches_[i]->setOptions(options);
  }
  const bool changed = provider_->isUpdatedSomeField();
  check_->setVisible(changed);
  setBusy(saving);
  // Read after setBusy(), so that whatever it changes in the button's options is kept in this copy
  // and not overwritten.
  ButtonApp::Options save = appSaveButton()->options();
  const QString text = Translations::tr(changed ? "salvar_alteracoes" : "nada_alterado_ainda");
  // The button is touched only when its text or state differs. After the first edit changed is
  // true, so it gets the save text and is enabled; undoing the edit brings back the "nothing
  // changed" text and disables it.
  if (save.text != text || save.isDisabled != !changed) {
    save.text = text;
    save.isDisabled = !changed;
    appSaveButton()->setOptions(save);
  }
}

}  // namespace zunaro
