#include "pages/dashboard/dashboard_sheets.h"

#include <QLabel>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

// A sheet body of one or more lines of text.
void fill(QWidget* body, const QStringList& lines) {
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  for (const QString& text : lines) {
    auto* label = new QLabel(text, body);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(KitPainting::font(15));
    column->addWidget(label);
  }
}

QString sheetText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

}  // namespace

WasLoggedModalWidget::WasLoggedModalWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WasLoggedModalWidget"));
  fill(this, {sheetText("sua_conta_foi_conectada_outro_dispositivo")});
}

AutoPrintModalWidget::AutoPrintModalWidget(QList<Printer> printers, QWidget* parent)
    : QWidget(parent), printers_(std::move(printers)) {
  setObjectName(QStringLiteral("AutoPrintModalWidget"));
  QStringList lines{sheetText("impressao_automatica_descricao")};
  for (const Printer& printer : printers_) lines << QStringLiteral("• ") + printer.printerName;
  fill(this, lines);
}

NotificationSettingsModalWidget::NotificationSettingsModalWidget(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("NotificationSettingsModalWidget"));
  fill(this, {sheetText("som_da_notificacao")});
}

OrderSubtitleModal::OrderSubtitleModal(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OrderSubtitleModal"));
  fill(this, {sheetText("legenda")});
}

}  // namespace zunaro
