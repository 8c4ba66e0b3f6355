/*
 * Lays out and paints one published version as a card without child widgets, and assembles the
 * screen that lists these cards. The layout is worked out once per width in placed(), and
 * painting, hit targets, chip queries and the card's height read that one result, so what is drawn
 * and what is clickable cannot drift apart. A press comes back as a target number, becomes one of
 * three signals, and makeCard() passes it to the provider together with the card's place in the
 * list. Both constructors end in build(), which needs provider_ to be set already because the
 * callbacks it installs use it.
 */
#include "pages/versions/versions_controll_screen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/versions/versions_register_widget.h"
#include "provider/update_provider.h"
#include "provider/versions_register_widget_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/top_card.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// The card's looks: a raised card, its content 16 in, 12 down and 10 up
// from the foot; the texts beside a column of three buttons 120 wide.
constexpr double kVersionElevation = 3;
// Across, the paddings, the column gap and the buttons take a fixed 16 + 16 + 16 + 120 = 168 from
// the width inside the shadow, and the texts get the rest.
constexpr int kVersionPadX = 16;
constexpr int kVersionPadTop = 12;
constexpr int kVersionPadBottom = 10;
constexpr int kVersionColumnGap = 16;
constexpr int kVersionButtonWidth = 120;
constexpr int kVersionButtonGap = 6;
constexpr int kVersionTextGap = 6;
constexpr int kVersionFootGap = 8;
constexpr int kVersionChipGap = 8;
constexpr int kVersionChipPadX = 10;
constexpr int kVersionChipPadY = 3;
constexpr int kVersionChipIcon = 14;
constexpr int kVersionChipIconGap = 5;
constexpr double kVersionChipRadius = 8;
const QColor kVersionTitleColour = QColor::fromRgba(0xFF232323);
const QColor kVersionDescriptionColour = QColor::fromRgba(0xFF5F5F5F);
const QColor kVersionFootColour = QColor::fromRgba(0xFF8A8A8A);

// The four font helpers serve both measuring in placed() and drawing in paintRow(). A font changed
// in one place alone would make the text wrap differently from the space kept for it.
QFont versionTitleFont() {
  return KitPainting::font(16, 700);
}

QFont versionDescriptionFont() {
  return KitPainting::font(14, 400);
}

QFont versionChipFont() {
  return KitPainting::font(12, 600);
}

QFont versionFootFont() {
  return KitPainting::font(12, 400);
}

// The size of `text` on one line, or wrapped at words to `width`, as a
// label gives it.
QSize versionTextSize(const QFont& font, const QString& text, int width = 2000) {
  // The box is 100000 high so that wrapped text is measured in full, and the width is kept at 1 or
  // more so that a very narrow card still gives a usable rectangle. The default width of 2000
  // stands for one line, so a longer text would wrap there too.
  return QFontMetrics(font)
      .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::AlignLeft | Qt::TextWordWrap, text)
      .size();
}

// Shares `space` among parts wanting `wanted` as a column of widgets does:
// each part its wish at least, what is over spread evenly over the parts
// that want less than an even share.
QList<int> versionShares(int space, const QList<int>& wanted) {
  // Works in rounds: share what is left evenly over the open parts, then fix any part that got
  // less than its wish at that wish and share again. With space 100 and wishes 20, 50, 20 the
  // first round gives 33, 34, 33; the middle part is fixed at 50, and the second round splits the
  // other 50 into 25 and 25. When the wishes exceed the space, all parts end at their wish and the
  // sum is larger than the space.
  QList<int> sizes = wanted;
  QList<bool> done(wanted.size(), false);
  int left = space;
  int open = static_cast<int>(wanted.size());
  for (bool again = true; again && open > 0;) {
    again = false;
    const double even = double(left) / open;
    double carried = 0;
    for (int i = 0; i < sizes.size(); ++i) {
      if (done[i]) continue;
      // The rounding error moves on to the next part, so the rounded shares still add up to the
      // space: 100 over three parts gives 33, 34, 33 and not 33 three times.
      carried += even;
      sizes[i] = int(std::floor(carried + 0.5));
      carried -= sizes[i];
    }
    for (int i = 0; i < sizes.size(); ++i) {
      if (done[i] || sizes[i] >= wanted[i]) continue;
      sizes[i] = wanted[i];
      done[i] = true;
      left -= wanted[i];
      --open;
      // Another round is asked for only after a part was fixed, so the loop ends after at most one
      // round more than there are parts.
      again = true;
    }
  }
  return sizes;
}

// The caption and icon of a side button, for the three of the card.
KitIconText::Options versionButtonRow(int target) {
  // The default case stands for deleteTarget here, in versionButtonFill() and in the activated
  // handler. A new target needs its own case in all three, or it would look and act like delete.
  switch (target) {
    case VersionCardList::copyTarget:
      return ButtonAppEdit::sideButtonRow(Translations::tr(QStringLiteral("copiar")),
                                          KitPainting::icon(QStringLiteral("content_copy")));
    case VersionCardList::editTarget:
      return ButtonAppEdit::sideButtonRow(Translations::tr(QStringLiteral("alterar")),
                                          KitPainting::icon(QStringLiteral("edit")));
    default:
      return ButtonAppEdit::sideButtonRow(Translations::tr(QStringLiteral("excluir")),
                                          KitPainting::icon(QStringLiteral("delete")));
  }
}

QColor versionButtonFill(int target) {
  const KitTheme& theme = KitTheme::current();
  switch (target) {
    case VersionCardList::copyTarget:
      // A theme may leave the tertiary colour unset; the copy button then takes the same fill as
      // the edit button.
      return theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
    case VersionCardList::editTarget:
      return theme.secondary;
    default:
      return theme.error;
  }
}

QString versionFootId(const Version& version) {
  return QString::number(version.id);
}

QString versionFootCreated(const Version& version) {
  // Converted to the viewer's time zone before formatting. An invalid time formats to an empty
  // string, and the foot then shows the id alone.
  return version.createdAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

}  // namespace

// One finished layout, in the row's own coordinates. The height covers the whole row with the
// shadow's margin at both ends, while face leaves that margin out. The buttons are indexed by
// TargetIndex, so the enum values must stay 0 to 2.
struct VersionCardList::Placed {
  int width{-1};
  int height{0};
  QRect face;
  QRect title;
  QRect description;
  QList<Chip> chips;
  QRect buttons[3];
  QRect foot;
};

// The match is exact and case-sensitive. Any other name gives an empty string, which placed()
// takes as a chip without an icon and without the room for one.
QString VersionCardList::systemIcon(const QString& operatingSystem) {
  if (operatingSystem == QLatin1String("android")) return QStringLiteral("android");
  if (operatingSystem == QLatin1String("ios")) return QStringLiteral("apple");
  if (operatingSystem == QLatin1String("web")) return QStringLiteral("web");
  if (operatingSystem == QLatin1String("windows")) return QStringLiteral("window");
  if (operatingSystem == QLatin1String("macos")) return QStringLiteral("apple");
  if (operatingSystem == QLatin1String("linux")) return QStringLiteral("folder_open");
  return {};
}

VersionCardList::VersionCardList(const Version& version, QWidget* parent)
    : PaintedRow(0, parent), version_(version) {
  setObjectName(QStringLiteral("versionCardList"));
  setAccessibleName(version_.title);
  // The height follows the wrapped texts at the width the list gives.
  setHeightFollowsWidth();
  setHoverFeedback(true);
  // May leave the screen: nothing touches the row after.
  connect(this, &PaintedRow::activated, this, [this](int target) {
    // The numbers are the positions in the list from targets(), which follows the enum's order.
    if (target == copyTarget) {
      Q_EMIT copyRequested();
    } else if (target == editTarget) {
      Q_EMIT editRequested();
    } else {
      Q_EMIT deleteRequested();
    }
  });
  refreshTargets();
}

// Defined here because Placed is complete only in this file, and the unique_ptr needs the full
// type to delete it.
VersionCardList::~VersionCardList() = default;

const VersionCardList::Placed& VersionCardList::placed(int width) const {
  // The width is the whole key of the cache. A call with another width replaces the stored layout,
  // so a reference from an earlier call must not be used after it.
  if (placed_ && placed_->width == width) return *placed_;
  auto out = std::make_unique<Placed>();
  out->width = width;
  const int margin = CardApp::margin(kVersionElevation);
  const int left = margin + kVersionPadX;
  const int right = width - margin - kVersionPadX;
  const int top = margin + kVersionPadTop;
  // The buttons hold the right edge and the texts take what is left. With a shadow margin of m, a
  // row 600 wide leaves 600 - 2m - 168 for them, and never less than 1.
  const int buttonsLeft = right - kVersionButtonWidth;
  const int texts = std::max(1, buttonsLeft - kVersionColumnGap - left);

  const KitTheme& theme = KitTheme::current();
  const QString icon = systemIcon(version_.operatingSystem);
  // systemChip() and mandatoryChip() pick their chip by position, 1 and 2, so a chip added before
  // them would shift both.
  out->chips = {
      Chip{version_.version, theme.primary, {}, {}, {}},
      Chip{version_.operatingSystem, theme.secondary, icon, {}, {}},
      Chip{version_.mandatory ? QStringLiteral("Obrigatória") : QStringLiteral("Opcional"),
           QColor::fromRgba(version_.mandatory ? 0xFFC42033 : 0xFF01D595),
           {},
           {},
           {}},
  };
  // A single digit gives the line height, so the chips' height does not depend on their texts. An
  // icon raises it for all three chips, which keeps them level.
  const int chipLine = versionTextSize(versionChipFont(), QStringLiteral("0")).height();
  const int chipHeight =
      std::max(chipLine, icon.isEmpty() ? 0 : kVersionChipIcon) + 2 * kVersionChipPadY;

  // The texts share the height of the buttons' column when they are
  // shorter, as a column of widgets would.
  const QList<int> wanted{
      versionTextSize(versionTitleFont(), version_.title, texts).height(),
      versionTextSize(versionDescriptionFont(), version_.description, texts).height(), chipHeight};
  // The row is as high as the taller of the two columns, so the shares below always have at least
  // the space that the texts and the buttons ask for.
  const int buttonsHeight = 3 * ButtonAppEdit::kSideButtonHeight + 2 * kVersionButtonGap;
  const int row = std::max(wanted[0] + wanted[1] + wanted[2] + 2 * kVersionTextGap, buttonsHeight);
  const QList<int> shares = versionShares(row - 2 * kVersionTextGap, wanted);
  out->title = QRect(left, top, texts, shares[0]);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. A title at 20 and 30 high
  // has its bottom at 49, and the description starts at 49 + 1 + 6 = 56.
  out->description = QRect(left, out->title.bottom() + 1 + kVersionTextGap, texts, shares[1]);
  int chipX = left;
  const int chipY = out->description.bottom() + 1 + kVersionTextGap;
  for (Chip& chip : out->chips) {
    // The chips run from left to right, each as wide as its own text. A text 50 wide gives a chip
    // of 20 + 50 = 70, or 89 with the icon and its gap of 19.
    const int text = versionTextSize(versionChipFont(), chip.text).width();
    const int iconWidth = chip.icon.isEmpty() ? 0 : kVersionChipIcon + kVersionChipIconGap;
    chip.rect = QRect(chipX, chipY, 2 * kVersionChipPadX + iconWidth + text, shares[2]);
    if (!chip.icon.isEmpty()) {
      const int inside = shares[2] - 2 * kVersionChipPadY;
      // Centres the icon in the height the chip really got, which can be more than it asked for:
      // in a chip 30 high the icon starts 3 + (24 - 14) / 2 = 8 down.
      chip.iconRect = QRect(chipX + kVersionChipPadX,
                            chipY + kVersionChipPadY + (inside - kVersionChipIcon) / 2,
                            kVersionChipIcon, kVersionChipIcon);
    }
    chipX = chip.rect.right() + 1 + kVersionChipGap;
  }

  // Each button in the middle of its third of the column.
  const QList<int> thirds =
      versionShares(row - 2 * kVersionButtonGap, QList<int>(3, ButtonAppEdit::kSideButtonHeight));
  // A third that is 20 higher than its button puts the button 10 below the third's start. When the
  // buttons set the row's height, the thirds equal the buttons and nothing is added.
  int buttonY = top;
  for (int i = 0; i < 3; ++i) {
    out->buttons[i] =
        QRect(buttonsLeft, buttonY + (thirds[i] - ButtonAppEdit::kSideButtonHeight) / 2,
              kVersionButtonWidth, ButtonAppEdit::kSideButtonHeight);
    buttonY += thirds[i] + kVersionButtonGap;
  }

  // The foot lies below both columns and spans the full inner width. The id and the time share its
  // one rectangle, so it takes the larger of their two heights.
  const int footY = top + row + kVersionFootGap;
  const int footHeight = std::max(
      versionTextSize(versionFootFont(), versionFootId(version_), right - left).height(),
      versionTextSize(versionFootFont(), versionFootCreated(version_), right - left).height());
  out->foot = QRect(left, footY, right - left, footHeight);
  out->height = footY + footHeight + kVersionPadBottom + margin;
  out->face = QRect(margin, margin, std::max(0, width - 2 * margin), out->height - 2 * margin);
  placed_ = std::move(out);
  return *placed_;
}

QList<VersionCardList::Chip> VersionCardList::chips() const {
  return placed(width()).chips;
}

VersionCardList::Chip VersionCardList::systemChip() const {
  return placed(width()).chips.at(1);
}

VersionCardList::Chip VersionCardList::mandatoryChip() const {
  return placed(width()).chips.at(2);
}

QRect VersionCardList::faceRect() const {
  return placed(width()).face;
}

QRect VersionCardList::buttonRect(int target) const {
  // Refuses a number outside the enum with an empty rectangle, since it would index past the array
  // of three.
  if (target < copyTarget || target > deleteTarget) return {};
  return placed(width()).buttons[target];
}

QList<PaintedRow::Target> VersionCardList::targets() const {
  const Placed& at = placed(width());
  QList<Target> out;
  // Appended in the enum's order, because paintRow() and the activated handler compare the
  // position in this list with the enum.
  for (int i = copyTarget; i <= deleteTarget; ++i) {
    out.append(Target{at.buttons[i], versionButtonRow(i).text, true, {}});
  }
  return out;
}

int VersionCardList::heightForWidth(int width) const {
  // The asked width may differ from the current one. The layout made here is kept, so painting at
  // that same width needs no second measuring.
  return placed(width).height;
}

void VersionCardList::mouseMoveEvent(QMouseEvent* event) {
  PaintedRow::mouseMoveEvent(event);
  // The hand only over the buttons, as over real ones.
  setCursor(targetAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

double VersionCardList::focusRadius(int) const {
  return ButtonAppEdit::kSideButtonRadius;
}

void VersionCardList::paintRow(QPainter& painter, const State& state) {
  const Placed& at = placed(width());
  const qreal ratio = devicePixelRatioF();
  // The whole row goes in, shadow margin included; the card must come first because everything
  // else is drawn on top of it.
  CardApp::paint(painter, rect(), kVersionElevation, ratio);
  painter.setFont(versionTitleFont());
  painter.setPen(kVersionTitleColour);
  // Wraps at words like versionTextSize(), so the lines break where they were measured. The
  // vertical centring matters when a text got a larger share than its own height.
  painter.drawText(at.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, version_.title);
  painter.setFont(versionDescriptionFont());
  painter.setPen(kVersionDescriptionColour);
  painter.drawText(at.description, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   version_.description);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(versionChipFont());
  for (const Chip& chip : at.chips) {
    // Cleared for every chip, since the white pen set for the previous chip's text would otherwise
    // outline the next fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(chip.fill);
    painter.drawRoundedRect(QRectF(chip.rect), kVersionChipRadius, kVersionChipRadius);
    int textLeft = chip.rect.left() + kVersionChipPadX;
    if (!chip.iconRect.isEmpty()) {
      painter.drawPixmap(chip.iconRect.topLeft(),
                         KitPainting::tintedIcon(chip.icon, kVersionChipIcon, Qt::white, ratio));
      textLeft = chip.iconRect.right() + 1 + kVersionChipIconGap;
    }
    painter.setPen(Qt::white);
    // The width left here is exactly the measured text: the chip's width less both paddings and,
    // with an icon, the 14 + 5 in front of it.
    painter.drawText(QRect(textLeft, chip.rect.top() + kVersionChipPadY,
                           chip.rect.right() + 1 - kVersionChipPadX - textLeft,
                           chip.rect.height() - 2 * kVersionChipPadY),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, chip.text);
  }

  // The side buttons as they draw themselves, lighter under the pointer
  // and darker while pressed, the caption in the middle.
  for (int i = copyTarget; i <= deleteTarget; ++i) {
    ButtonAppEdit::paintSideButton(painter, at.buttons[i], versionButtonFill(i),
                                   versionButtonRow(i), state.hovered == i, state.pressed == i,
                                   ratio);
  }

  painter.setFont(versionFootFont());
  painter.setPen(kVersionFootColour);
  painter.drawText(at.foot, Qt::AlignLeft | Qt::AlignVCenter, versionFootId(version_));
  // The time as a label at the end gives it: its own width, from the left.
  const QString created = versionFootCreated(version_);
  const int createdWidth = versionTextSize(versionFootFont(), created).width();
  // Moves only the left edge. In a foot 300 wide a time of 90 starts 210 in and so ends at the
  // right edge.
  painter.drawText(at.foot.adjusted(at.foot.width() - createdWidth, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, created);
}

// The context is a shared QPointer, which turns null by itself once the widget is destroyed, so
// the form opener does not hold a dangling pointer to the screen.
VersionsDeps versionsDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  VersionsDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.openForm =
      acceptingFormOpener<VersionsRegisterWidget, VersionsRegisterWidgetProvider, Version>(
          context, deps.api, deps.feedback);
  return deps;
}

VersionsControllScreen::VersionsControllScreen(AppScope& scope, QWidget* parent)
    : RecordListScreen(parent) {
  // The provider's collaborators need a pointer to this screen, so the base is built first without
  // a provider and provider_ is filled in afterwards, before build().
  auto context = std::make_shared<QPointer<QWidget>>(this);
  provider_ = new VersionsControllScreenProvider(versionsDepsFrom(scope, context));
  // The button's callback keeps a QPointer, so a press after the update provider is gone does
  // nothing.
  QPointer<UpdateProvider> updates(&scope.get<UpdateProvider>());
  build(toolbarDepsFrom(scope), [updates] {
    if (updates) updates->openChangelog();
  });
}

VersionsControllScreen::VersionsControllScreen(VersionsControllScreenProvider* provider,
                                               ToolbarDeps toolbar,
                                               std::function<void()> openChangelog, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbar), std::move(openChangelog));
}

void VersionsControllScreen::build(ToolbarDeps toolbarDeps, std::function<void()> openChangelog) {
  KitIconButton::Options changelog;
  changelog.icon = KitPainting::icon(QStringLiteral("new_releases"));
  changelog.tooltip = Translations::tr("ultimas_alteracoes");
  changelog.color = Qt::white;
  changelog.onPressed = std::move(openChangelog);
  changelog_ = new KitIconButton(changelog);
  changelog_->setObjectName(QStringLiteral("changelogButton"));
  ToolbarAppOptions toolbar;
  toolbar.title = QStringLiteral("Controle de versões");
  toolbar.actions = {changelog_};
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("versionsControllScreen"), toolbar);

  TopCard::Options top;
  top.icon = KitPainting::icon(QStringLiteral("computer"));
  top.title = QStringLiteral("Versões");
  top.helpTitle = QStringLiteral("Considerações");
  top.helpText = QStringLiteral(
      "O endpoint de versões sempre vai verificar pelo id e sistema operacional, ou seja se o "
      "registro id 1 é versão 1.0.10 e o id 2 versão 1.0.9 quando o usário solicitar versão vai "
      "retornar o 1.0.9 pois ele é o ultimo registro.");
  top.radius = 14;
  // Must exist before the body's options are filled, as the list of widgets above the rows takes
  // the pointer.
  top_ = new TopCard(top, this);

  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.margins = QMargins(16, 12, 16, 0);
  options.errorMessage =
      QStringLiteral("Não foi possível carregar as versões. Deseja tentar novamente?");
  options.errorButton = QStringLiteral("Tentar novamente");
  options.emptyMessage = QStringLiteral(
      "Nenhuma versão cadastrada ainda. Toque no botão abaixo para adicionar um novo item.");
  options.emptyButton = Translations::tr("adicionar_item");
  options.emptyMaxWidth = 600;
  // Without a version the provider opens an empty form; the card's edit button passes the listed
  // version to the same method.
  options.onAdd = [this] { provider_->openRegister(); };
  // The note stays over the rows as they scroll, only while they show.
  options.above = {top_};
  options.aboveSpacing = 0;
  options.aboveWithRowsOnly = true;
  options.rowSpacing = 10;
  options.endSpace = 90;
  options.makeRow = [this](int index) { return makeCard(index); };
  addBody(column, std::move(options));
  // These names can be set only after addBody(), since they reach the pages, the scroll area and
  // the button through body_.
  body_->errorPage()->setObjectName(QStringLiteral("versionsError"));
  body_->emptyPage()->setObjectName(QStringLiteral("versionsEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("versionsScroll"));
  body_->addButton()->setObjectName(QStringLiteral("addVersion"));
}

QWidget* VersionsControllScreen::makeCard(int index) {
  // The card keeps its own copy of the version for painting, while the handlers below read the
  // provider again at the moment of the press.
  auto* card = new VersionCardList(provider_->at(index));
  // The version as listed now, found by the card's place.
  onRow(card, &VersionCardList::copyRequested,
        [this](int at) { provider_->copyVersion(provider_->at(at)); });
  onRow(card, &VersionCardList::editRequested,
        [this](int at) { provider_->openRegister(provider_->at(at)); });
  onRow(card, &VersionCardList::deleteRequested,
        [this](int at) { fireAndForget(provider_->alertDelete(provider_->at(at))); });
  return card;
}

}  // namespace zunaro
