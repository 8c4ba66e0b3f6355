#include "widgets/kit/modal_maintenance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "translations/translations.h"

namespace zunaro {
namespace {

QLabel* plainLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // Server text: never rich text, never a link.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ModalMaintenance::ModalMaintenance(const MaintenanceInfo& data, QWidget* parent)
    : KitDialog(parent) {
  setObjectName(QStringLiteral("modalMaintenance"));
  setBarrierDismissible(true);
  card()->setMaximumWidth(600);
  QWidget* body = card();
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(30, 30, 30, 30);
  layout->setSpacing(20);

  auto* top = new QHBoxLayout();
  QLabel* title = plainLabel(
      QStringLiteral("title"),
      data.title.isEmpty() ? Translations::tr(QStringLiteral("sistema_em_manutencao")) : data.title,
      body);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20pt; color: #232323;"));
  top->addWidget(title, 1);
  auto* close = new QToolButton(body);
  close->setObjectName(QStringLiteral("close"));
  close->setText(QStringLiteral("✕"));
  close->setToolTip(QStringLiteral("Fechar"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  top->addWidget(close, 0, Qt::AlignTop);
  layout->addLayout(top);

  layout->addWidget(plainLabel(QStringLiteral("description"),
                               data.description.isEmpty()
                                   ? Translations::tr(QStringLiteral("mensagem_manutencao_padrao"))
                                   : data.description,
                               body));
  if (const std::optional<QString> end = data.formattedEndTime()) {
    layout->addWidget(plainLabel(
        QStringLiteral("endTime"),
        Translations::tr(QStringLiteral("previsao_retorno")) + QStringLiteral(": ") + *end, body));
  }
  layout->addWidget(plainLabel(QStringLiteral("waitText"),
                               QStringLiteral("Por favor, aguarde e tente novamente em alguns "
                                              "instantes."),
                               body));
}

}  // namespace zunaro
