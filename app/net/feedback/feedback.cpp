/*
 * Supplies the default behaviour for interfaces that do not override these two calls: a refused
 * reply becomes one plain alert, and a download is dropped with no path returned.
 */
#include "feedback/feedback.h"

#include "translations/translations.h"
#include "utils/convert.h"

namespace zunaro {

QCoro::Task<AlertAnswer> Feedback::alertErrors(Json reply) {
  const Json& message = Convert::valueAt(reply, "message");
  // Only a text message is shown; a number, a list or a missing one gives the generic failure
  // text.
  QString text = message.is_string()
                     ? Convert::textForm(message)
                     : Translations::tr(QStringLiteral("falha_ao_executar_operacao"));
  QCoro::Task<AlertAnswer> shown = alert(std::move(text));
  co_return co_await std::move(shown);
}

QCoro::Task<std::optional<QString>> Feedback::saveFile(ReplyFile, QString) {
  co_return std::nullopt;
}

}  // namespace zunaro
