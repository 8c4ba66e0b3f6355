/*
 * Lays out a shift's data as a column of tiles and note boxes inside a white card, once, in the
 * constructor. The helpers above the constructor each return a widget without a parent, which the
 * card's column then takes over. Parts whose data is missing are left out completely instead of
 * being shown empty, and the closing parts also need showClosing. Later changes to the shift do
 * not reach the card.
 */
#include "pages/cash_register/shift_info_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

using cash_cards::Icon;
using cash_cards::Tone;
using cash_cards::toneColor;

// `_InfoTile`: one line of the shift's data, with the user when named.
QWidget* infoTile(const char* objectName, const QString& icon, const QColor& color,
                  const QString& label, const QString& value, const QString& user) {
  // Builds the row from the left: the badge with a fixed size, then a column that takes the
  // remaining width with the label, the value and, if there is one, the user.
  auto* tile = new QWidget;
  tile->setObjectName(QLatin1String(objectName));
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // The kit icon `icon` in a square of its tint.
  auto* badge = new QLabel;
  badge->setObjectName(QStringLiteral("iconBadge"));
  // Keeps the icon's name on the label, since it cannot be read back from the pixmap.
  badge->setProperty("kitIcon", icon);
  badge->setAlignment(Qt::AlignCenter);
  badge->setFixedSize(40, 40);
  QColor tint = color;
  tint.setAlphaF(0.14);
  // The ARGB form of the name carries the 0.14 alpha into the style sheet; without it the square
  // would be as strong as the icon and hide it.
  badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }")
                           .arg(tint.name(QColor::HexArgb)));
  // Rendered once at 22 logical pixels, with the pixel ratio the label reports at this moment, so
  // that it is sharp on dense screens.
  badge->setPixmap(
      KitPainting::tinted(KitPainting::icon(icon), 22, color, badge->devicePixelRatioF()));
  // Held at the top, so the badge stays level with the label when the user line makes the tile
  // taller.
  row->addWidget(badge, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(cash_card_parts::text(label, 12, 400, toneColor(Tone::Grey)));
  QLabel* shown = cash_card_parts::text(value, 15, 700);
  shown->setObjectName(QStringLiteral("tileValue"));
  column->addWidget(shown);
  // An empty user adds no line at all; the cash fund tile relies on this by passing an empty
  // string.
  if (!user.isEmpty()) {
    auto* personRow = new QHBoxLayout;
    personRow->setSpacing(4);
    personRow->addWidget(
        cash_card_parts::iconLabel(QStringLiteral("person"), toneColor(Tone::Grey), 14));
    QLabel* person = cash_card_parts::text(user, 12, 400, toneColor(Tone::Grey));
    person->setObjectName(QStringLiteral("tileUser"));
    // With the width hint ignored, a long user name cannot force the card wider; the label gets
    // what the stretch of 1 leaves it.
    person->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    personRow->addWidget(person, 1);
    column->addLayout(personRow);
  }
  row->addLayout(column, 1);
  return tile;
}

// `_NotesBlock`: a light grey box with a title above the notes.
QWidget* notesBlock(const char* objectName, const QString& title, const QString& notes) {
  auto* box = new QFrame;
  box->setObjectName(QLatin1String(objectName));
  // The object name is also the selector, so it has to be a valid style sheet id. Naming the box
  // keeps the grey background and round corners off the labels inside it.
  box->setStyleSheet(QStringLiteral("#%1 { background: #F4F4F4; border-radius: 10px; }")
                         .arg(QLatin1String(objectName)));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setSpacing(4);
  head->addWidget(
      cash_card_parts::iconLabel(QStringLiteral("edit_note"), toneColor(Tone::Grey), 14));
  head->addWidget(cash_card_parts::text(title, 12, 600, toneColor(Tone::Grey)), 1);
  column->addLayout(head);
  QLabel* text = cash_card_parts::text(notes, 13);
  text->setObjectName(QStringLiteral("notesText"));
  text->setWordWrap(true);
  column->addWidget(text);
  return box;
}

// Notes that are unset, empty or only whitespace count as none: "  " trims to nothing and gives
// false. The trimming is for this test alone; the box shows the notes as they were written. A true
// result also means the optional may be dereferenced.
bool hasNotes(const std::optional<QString>& notes) {
  return notes && !notes->trimmed().isEmpty();
}

}  // namespace

ShiftInfoCard::ShiftInfoCard(const CashRegister& shift, bool showClosing, QWidget* badge,
                             QWidget* parent)
    : QFrame(parent) {
  QVBoxLayout* column = cash_card_parts::whiteCard(this, QStringLiteral("ShiftInfoCard"),
                                                   QMargins(18, 16, 18, 18), 14);
  auto* title = new QHBoxLayout;
  title->setSpacing(10);
  title->addWidget(
      cash_card_parts::iconLabel(QStringLiteral("info"), cash_cards::toneColor(Tone::Dark), 20));
  title->addWidget(
      cash_card_parts::text(Translations::tr(QStringLiteral("dados_do_turno")), 15, 700), 1);
  // The badge passes to the card with the title row. Without one, the title's stretch fills the
  // row.
  if (badge) title->addWidget(badge);
  column->addLayout(title);

  // The moment must be both present and a valid date, or the tile is left out.
  if (shift.openedAt && shift.openedAt->isValid()) {
    column->addWidget(infoTile("openedTile", QStringLiteral("lock_open"), toneColor(Tone::Green),
                               Translations::tr(QStringLiteral("abrir_caixa")),
                               cash_cards::localMoment(shift.openedAt),
                               cash_cards::userName(shift.openedBy)));
  }
  // A closing moment alone is not enough: with showClosing off, a closed shift still shows its
  // opening data only.
  if (showClosing && shift.closedAt && shift.closedAt->isValid()) {
    column->addWidget(infoTile("closedTile", QStringLiteral("lock"), toneColor(Tone::Red),
                               Translations::tr(QStringLiteral("fechar_caixa")),
                               cash_cards::localMoment(shift.closedAt),
                               cash_cards::userName(shift.closedBy)));
  }
  // The one tile without a condition, so the card has at least this line below its title.
  column->addWidget(infoTile("fundTile", QStringLiteral("payments"), toneColor(Tone::Blue),
                             Translations::tr(QStringLiteral("fundo_de_caixa")),
                             cash_card_parts::money(shift.openingAmount), QString()));
  if (hasNotes(shift.openingNotes)) {
    column->addWidget(notesBlock("openingNotes",
                                 Translations::tr(QStringLiteral("observacoes_abertura")),
                                 *shift.openingNotes));
  }
  if (showClosing && hasNotes(shift.closingNotes)) {
    column->addWidget(notesBlock("closingNotes",
                                 Translations::tr(QStringLiteral("observacoes_fechamento")),
                                 *shift.closingNotes));
  }
}

}  // namespace zunaro
