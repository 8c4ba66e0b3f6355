/*
 * Decides which entries the order menu offers and shares the order as text. The list is computed
 * afresh from the held order and the session's rights on each call, so nothing is cached between
 * calls. Choosing an entry is not handled here, except that shareText carries out the text share
 * itself and reports through the session's feedback.
 */
#include "provider/menu_order_screen_widget_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "translations/translations.h"
#include "utils/print/text_to_print_string.h"

namespace zunaro {

MenuOrderScreenWidgetProvider::MenuOrderScreenWidgetProvider(Order order, MenuOrderSession session,
                                                             QObject* parent)
    : NotifierDefault(session.feedback, parent),
      order_(std::move(order)),
      session_(std::move(session)) {}

// An empty hasPermission function denies every right, which leaves just the two entries that need
// none.
bool MenuOrderScreenWidgetProvider::allows(const char* alias) const {
  return session_.hasPermission && session_.hasPermission(QString::fromUtf8(alias));
}

std::vector<MenuOrderScreenWidgetProvider::Entry> MenuOrderScreenWidgetProvider::entries() const {
  std::vector<Entry> listed;
  const bool canChange = order_.canChange();
  // An order that can no longer change keeps this entry, greyed out, while the transfer entry
  // below disappears. For such an order, still open, a user holding both rights sees a disabled
  // cashChange, then shareText and savePdf.
  if (allows("set_change_value")) {
    listed.push_back({Action::cashChange,
                      QStringLiteral("valor_do_troco"),
                      {},
                      QStringLiteral("swap"),
                      {},
                      !canChange});
  }
  // Listed but disabled when the order has no items to move.
  if (canChange && allows("transfer_order_items")) {
    listed.push_back({Action::transfer,
                      QStringLiteral("transferir_itens"),
                      QStringLiteral("transferir_itens_subtitulo"),
                      QStringLiteral("call_split"),
                      {},
                      order_.items.empty()});
  }
  // Needs a closing date and no deletion date: an open order has nothing to reopen, and a deleted
  // one is not offered.
  if (order_.closeDate && !order_.deletedAt && allows("reopen_closed_order")) {
    listed.push_back({Action::reopen,
                      QStringLiteral("reabrir_pedido"),
                      {},
                      QStringLiteral("lock_open"),
                      {},
                      false});
  }
  listed.push_back({Action::shareText,
                    QStringLiteral("compartilhar_como_texto"),
                    {},
                    QStringLiteral("library_books"),
                    {},
                    false});
  listed.push_back({Action::savePdf,
                    QStringLiteral("salvar_pdf"),
                    {},
                    {},
                    QStringLiteral(":/assets/icons/pdf.svg"),
                    false});
  return listed;
}

void MenuOrderScreenWidgetProvider::shareText() {
  Feedback* out = feedback();
  try {
    const QString text = TextToPrintString::generateReceiptText(order_, session_.printContext);
    // Without a share plugin the outcome counts as Failed, so the user gets the same error toast
    // as for a share that went wrong.
    const ShareOutcome outcome =
        session_.share ? session_.share->shareText(text) : ShareOutcome::Failed;
    // Checked only after sharing, since the share itself works without feedback. Outcomes other
    // than Copied and Failed show no toast.
    if (!out) return;
    if (outcome == ShareOutcome::Copied) {
      out->toast(Translations::tr(QStringLiteral("texto_copiado_area_transferencia")),
                 ToastOverlayTypeEnum::ok);
    } else if (outcome == ShareOutcome::Failed) {
      out->toast(Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                 ToastOverlayTypeEnum::error);
    }
  } catch (const std::exception& error) {
    if (out) out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
