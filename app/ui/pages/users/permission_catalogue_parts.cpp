#include "pages/users/permission_catalogue_parts.h"

#include <QFrame>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/button_app_delete.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro::permission_catalogue {

QLabel* idBadge(qint64 id, QWidget* parent) {
  auto* badge = new QLabel(QString::number(id), parent);
  badge->setObjectName(QStringLiteral("idBadge"));
  badge->setAlignment(Qt::AlignCenter);
  badge->setMinimumSize(40, 40);
  QColor fill = payment_form::primaryColor();
  fill.setAlphaF(0.12f);
  badge->setStyleSheet(
      QStringLiteral("QLabel{background:%1;color:%2;border-radius:20px;font-weight:700;"
                     "font-size:14px;padding:0 6px;}")
          .arg(fill.name(QColor::HexArgb), payment_form::primaryColor().name()));
  return badge;
}

QLabel* line(const QString& text, int size, int weight, bool dimmed, QWidget* parent) {
  QLabel* label = payment_form::text(
      text, size, weight, dimmed ? QColor::fromRgba(0xFF8A8A8A) : QColor::fromRgba(0xFF232323),
      parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* taggedValue(const QString& tag, const QString& value, bool code, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* chip = new QLabel(tag, holder);
  chip->setObjectName(QStringLiteral("tag"));
  chip->setStyleSheet(
      QStringLiteral("QLabel{background:#ECEFF3;color:#5A5A5A;border-radius:6px;padding:1px 6px;"
                     "font-size:11px;font-weight:600;}"));
  row->addWidget(chip);
  QLabel* shown = line(value, 13, 400, false, holder);
  shown->setObjectName(QStringLiteral("tagValue"));
  if (code) {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    shown->setFont(mono);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    shown->setCursor(Qt::IBeamCursor);
  }
  row->addWidget(shown, 1);
  return holder;
}

RowButtons rowButtons(std::function<void()> onEdit, std::function<void()> onDelete,
                      QVBoxLayout* column, QWidget* parent) {
  RowButtons buttons;
  ButtonAppEdit::Options edit;
  edit.text = Translations::tr(QStringLiteral("alterar"));
  edit.onPressed = std::move(onEdit);
  buttons.edit = new ButtonAppEdit(edit, parent);
  buttons.edit->setObjectName(QStringLiteral("editRecord"));
  ButtonAppDelete::Options remove;
  remove.text = Translations::tr(QStringLiteral("excluir"));
  remove.onPressed = std::move(onDelete);
  buttons.remove = new ButtonAppDelete(remove, parent);
  buttons.remove->setObjectName(QStringLiteral("deleteRecord"));
  column->setSpacing(6);
  column->addWidget(buttons.edit);
  column->addWidget(buttons.remove);
  column->addStretch(1);
  return buttons;
}

}  // namespace zunaro::permission_catalogue
