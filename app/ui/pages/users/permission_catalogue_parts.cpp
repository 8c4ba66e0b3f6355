/*
 * Builds the toolbar, the list options and the base card from which both permission catalogue
 * screens are put together. The screen hands its texts and row callbacks to
 * permissionCatalogueOptions, whose makeRow later turns an index into a card. A press on a card's
 * button travels back the other way: the card is looked up in the list body and its current index
 * goes to the edit or remove callback. The card's constructor lays out badge, column and buttons
 * but leaves the column empty for the derived class to fill.
 */
#include "pages/users/permission_catalogue_parts.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/record_list_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/button_app_delete.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/form_parts.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace permission_catalogue {
namespace {

// The round badge with a record's id at the left of a row.
QLabel* idBadge(qint64 id, QWidget* parent) {
  auto* badge = new QLabel(QString::number(id), parent);
  badge->setObjectName(QStringLiteral("idBadge"));
  badge->setAlignment(Qt::AlignCenter);
  // A minimum, not a fixed size: a short id gives a 40 by 40 square that the 20px radius rounds
  // into a circle, while a long id with its 6px side padding can widen it into a pill.
  badge->setMinimumSize(40, 40);
  // 12 % of the brand behind its own colour.
  KitTheme::setStyleSheet(
      badge, QStringLiteral("QLabel{background:@primary/31;color:@primary;border-radius:20px;"
                            "font-weight:700;font-size:14px;padding:0 6px;}"));
  return badge;
}

}  // namespace

QLabel* line(const QString& text, int size, int weight, bool dimmed, QWidget* parent) {
  QLabel* label = form_parts::text(
      text, size, weight, dimmed ? QColor::fromRgba(0xFF8A8A8A) : QColor::fromRgba(0xFF232323),
      parent);
  // QLabel guesses the format by default, so a stored text such as "<b>x</b>" would be rendered as
  // markup; plain text shows it as typed.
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
  // PermissionsCardList finds the value label by this name, so changing it here alone would leave
  // that card's label pointers null.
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

}  // namespace permission_catalogue

PermissionCatalogueDeps permissionCatalogueDepsFrom(AppScope& scope) {
  return {&scope.get<Api>(), &scope.get<Feedback>(), toolbarDepsFrom(scope)};
}

// Both callbacks are moved into the buttons' options, so the card itself keeps only the id, for
// addIdLine.
PermissionCatalogueCard::PermissionCatalogueCard(const QString& objectName, qint64 id,
                                                 std::function<void()> onEdit,
                                                 std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent), id_(id) {
  setObjectName(objectName);
  // The "#name" selector keeps the border on the card; a bare declaration would also reach the
  // labels and buttons inside it. It matches the object name set just before, so both have to come
  // from the same value.
  setStyleSheet(QLatin1Char('#') + objectName +
                QStringLiteral("{border-bottom:1px solid #E2E5EA;}"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(14);
  row->addWidget(permission_catalogue::idBadge(id, this), 0, Qt::AlignTop);
  column_ = new QVBoxLayout;
  column_->setSpacing(4);
  // Stretch 1 gives the column all the width that the badge and the buttons leave.
  row->addLayout(column_, 1);
  auto* buttons = new QVBoxLayout;
  ButtonAppEdit::Options edit;
  edit.text = Translations::tr(QStringLiteral("alterar"));
  edit.onPressed = std::move(onEdit);
  edit_ = new ButtonAppEdit(edit, this);
  edit_->setObjectName(QStringLiteral("editRecord"));
  ButtonAppDelete::Options remove;
  remove.text = Translations::tr(QStringLiteral("excluir"));
  remove.onPressed = std::move(onDelete);
  delete_ = new ButtonAppDelete(remove, this);
  delete_->setObjectName(QStringLiteral("deleteRecord"));
  buttons->setSpacing(6);
  buttons->addWidget(edit_);
  buttons->addWidget(delete_);
  // Takes up the spare height, so the two buttons stay together at the top of a tall row.
  buttons->addStretch(1);
  row->addLayout(buttons);
}

// Appends at the end of the column, so the line's position depends on when the derived constructor
// calls this.
void PermissionCatalogueCard::addIdLine(int size) {
  QLabel* id = permission_catalogue::line(QStringLiteral("ID: ") + QString::number(id_), size, 400,
                                          true, this);
  id->setObjectName(QStringLiteral("idLine"));
  column_->addWidget(id);
}

ToolbarAppOptions permissionCatalogueBar(const PermissionCatalogueTexts& texts,
                                         ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = texts.title;
  toolbar.implyLeading = true;
  toolbar.deps = std::move(toolbarDeps);
  return toolbar;
}

// Copies what it needs from `texts` and moves the callbacks out of `rows`, so the returned options
// depend on neither argument staying alive.
RecordListBodyOptions permissionCatalogueOptions(const PermissionCatalogueTexts& texts,
                                                 PermissionCatalogueRows rows,
                                                 std::function<RecordListBody*()> body) {
  RecordListBodyOptions options;
  options.maxWidth = 1200;
  options.errorMessage = texts.errorMessage;
  options.errorButton = QStringLiteral("Tentar novamente");
  options.emptyMessage = QStringLiteral("Nenhuma permissão cadastrada");
  options.emptyButton = QStringLiteral("Adicionar item");
  options.emptyMaxWidth = 600;
  TopCard::Options header;
  header.icon = KitPainting::icon(QStringLiteral("computer"));
  header.title = texts.title;
  options.header = header;
  options.rowSpacing = 0;
  options.onAdd = std::move(rows.add);
  options.addTooltip = texts.addTooltip;
  // `body` stays a function, called only on a press: HeldPermissionCatalogue builds these options
  // as an argument to addBody, before the list they describe is set up. `edit` and `remove` are
  // copied into each card's handlers because makeRow runs once per row.
  options.makeRow = [body = std::move(body), make = std::move(rows.make),
                     edit = std::move(rows.edit), remove = std::move(rows.remove)](int index) {
    // The row's place is read when it is used: rows above it may have gone.
    auto where = std::make_shared<QPointer<QWidget>>();
    // The handlers must exist before the card does, so they share `where`, which is filled once
    // `make` returns. For example, a card made at index 3 is found at 2 after one row above it is
    // removed, and its button then calls edit(2). The QPointer clears itself if the card is
    // destroyed, so the shared holder never dangles.
    QWidget* card = make(
        index,
        [body, where, edit] {
          // A negative result means the list does not hold the card, and the press is then
          // ignored.
          if (const int at = body()->indexOf(*where); at >= 0) edit(at);
        },
        [body, where, remove] {
          if (const int at = body()->indexOf(*where); at >= 0) remove(at);
        });
    *where = card;
    return card;
  };
  return options;
}

}  // namespace zunaro
