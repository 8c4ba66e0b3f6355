/*
 * Lists a company's employees as painted rows and opens the dialogs that act on them. Each row
 * paints its card, texts and chips itself, and creates child widgets only for a photo, an opened
 * menu or an e-mail the pointer has reached. A menu choice leaves the row as a signal and goes to
 * the provider, which decides what to do and calls back into the screen for the form, the transfer
 * or the loading dialog. These callbacks are set in the constructor. Row height, painting and hit
 * areas all derive from the same constants and line computation, so they have to change together.
 */
#include "pages/users/list_employees_screen.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/list_employees_screen_provider.h"
#include "provider/modal_transfer_ownership_widget_provider.h"
#include "provider/register_employee_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/list_photos.h"
#include "widgets/users/employee_look.h"
#include "widgets/users/modal_transfer_ownership_widget.h"
#include "widgets/users/register_employee_screen.h"

namespace zunaro {
namespace {

// The value is a key, not a text: it is compared with the row's allowed entries, names the action
// and is what menuChosen carries. The label is a translation key and the icon a picture's name.
struct EmployeeMenuEntry {
  const char* value;
  const char* label;
  const char* icon;
};

// The order here is the order in the menu, whatever order the row's own list has.
constexpr EmployeeMenuEntry kEmployeeMenu[] = {
    {"update", "alterar_funcionario", "edit"},
    {"activate", "ativar_funcionario", "check_circle"},
    {"inactivate", "inativar_funcionario", "cancel"},
    {"transfer", "transferir_empresa", "swap"},
    {"delete", "excluir_funcionario", "delete"},
};

// The rows' icons, tinted once per name and colour.
QIcon employeeRowIcon(const QString& name, double size, const QColor& tint, qreal ratio) {
  static QHash<QString, QIcon> tinted;
  // All that alters the picture must be in the key, or one row would get another's icon. A dark
  // edit icon at 18 px on a normal display gives "edit|#ff232323|18|1".
  const QString key = name + u'|' + tint.name(QColor::HexArgb) + u'|' + QString::number(size) +
                      u'|' + QString::number(ratio);
  auto found = tinted.constFind(key);
  if (found == tinted.constEnd()) {
    found =
        tinted.insert(key, QIcon(KitPainting::tinted(KitPainting::icon(name), size, tint, ratio)));
  }
  return *found;
}

constexpr int kEmployeeRowLeft = 14;
constexpr int kEmployeeRowTop = 12;
constexpr int kEmployeeRowRight = 10;
constexpr int kEmployeeRowPhoto = 66;
constexpr int kEmployeeRowGap = 14;
constexpr int kEmployeeRowLineGap = 4;
constexpr int kEmployeeRowMenuWidth = 38;
constexpr int kEmployeeRowMenuHeight = 26;
constexpr int kEmployeeRowMenuIcon = 22;
const QColor kEmployeeNameColour = QColor::fromRgba(0xFF232323);
const QColor kEmployeeEmailColour = QColor::fromRgba(0xFF5A5A5A);

QFont employeeRowFont(const QFont& base, int size, int weight) {
  QFont font = base;
  font.setPixelSize(size);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// The text column's lines: the name (with the badge), the e-mail and the
// chips, 4 px apart, centred on the photo when shorter than it.
struct EmployeeRowLines {
  int nameTop;
  int nameHeight;
  int emailTop;
  int emailHeight;
  int chipsTop;
  int chipHeight;
  int height;
};

// Constructor, emailRect() and paintRow() all take their positions from here. With a name 19 px
// high, an e-mail of 16 and chips of 20, the name line grows to 20 to hold the badge and the
// column is 20+4+16+4+20 = 64. The photo's 66 is larger, so the name starts at 12+1 = 13, the
// e-mail at 37, the chips at 57, and the row is 12+66+12 = 90 high.
EmployeeRowLines employeeRowLines(const QFont& name, const QFont& email, const QFont& chip) {
  EmployeeRowLines lines{};
  // Measured with an empty text, which relies on a chip's height not depending on its label.
  lines.chipHeight = employee_look::chipSize(chip, QString()).height();
  lines.nameHeight = std::max(QFontMetrics(name).height(), lines.chipHeight);
  lines.emailHeight = QFontMetrics(email).height();
  const int column = lines.nameHeight + kEmployeeRowLineGap + lines.emailHeight +
                     kEmployeeRowLineGap + lines.chipHeight;
  const int content = std::max(kEmployeeRowPhoto, column);
  lines.nameTop = kEmployeeRowTop + (content - column) / 2;
  lines.emailTop = lines.nameTop + lines.nameHeight + kEmployeeRowLineGap;
  lines.chipsTop = lines.emailTop + lines.emailHeight + kEmployeeRowLineGap;
  lines.height = kEmployeeRowTop + content + kEmployeeRowTop;
  return lines;
}

// The row's white card with its rounded border, drawn once per size: every
// row of a list has the same, and filling a rounded shape anew for each
// row painted cost more than the rest of the row.
QPixmap employeeCardPixmap(const QSize& size, qreal ratio) {
  // The ratio is part of the key because a card drawn for one display density would be scaled, and
  // blurred, on another.
  const QString key =
      QStringLiteral("employeeCard|%1x%2|%3").arg(size.width()).arg(size.height()).arg(ratio);
  QPixmap card;
  if (QPixmapCache::find(key, &card)) return card;
  card = QPixmap(size * ratio);
  // Set before painting, so that the painter works in logical units while the pixmap holds the
  // device's pixels. The fill below matters too, as a new pixmap's content is undefined.
  card.setDevicePixelRatio(ratio);
  card.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is cached and returned.
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFFE2E5EA), 1));
    painter.setBrush(Qt::white);
    // A 1 px pen is centred on its path, so the half pixel inset keeps the whole stroke inside the
    // pixmap and on full pixels.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), 12,
                            12);
  }
  QPixmapCache::insert(key, card);
  // Returns the local pixmap, so the result does not depend on the cache having kept it.
  return card;
}

}  // namespace

// The base class needs the height before the font members exist, so the three fonts are built here
// once more. Their sizes and weights must equal those assigned below, or the row's height would no
// longer fit what paintRow() draws.
EmployeeCardList::EmployeeCardList(const User& user, bool isMe, QStringList menu, QWidget* parent)
    : PaintedRow(employeeRowLines(employeeRowFont(QApplication::font(), 16, 600),
                                  employeeRowFont(QApplication::font(), 13, 400),
                                  employee_look::chipFont(QApplication::font()))
                     .height,
                 parent),
      user_(user),
      menu_(std::move(menu)),
      isMe_(isMe) {
  setObjectName(QStringLiteral("employeeRow_%1").arg(user.id));
  nameFont_ = employeeRowFont(QApplication::font(), 16, 600);
  emailFont_ = employeeRowFont(QApplication::font(), 13, 400);
  chipFont_ = employee_look::chipFont(QApplication::font());
  // Hover shades the options button; the pointer over the e-mail brings
  // its selectable label.
  setHoverFeedback(true);
  setAccessibleName(user_.name);
  // The target's index is ignored because targets() offers just one, the options button.
  connect(this, &PaintedRow::activated, this, [this](int) { openMenu(); });
  // Must be called from here, after menu_ is set: while the base constructor ran, a virtual call
  // could not yet reach this class's targets().
  refreshTargets();
  // Only employees with a thumbnail cost a child widget; for the others the painted tile is all
  // there is.
  if (employee_look::hasThumb(user_)) {
    ListPhotos::Options options;
    options.url = user_.photoThumb.value_or(QString());
    if (user_.photo && !user_.photo->isEmpty()) options.fullUrl = *user_.photo;
    // 62 px inside the 66 px tile, moved by 2 below, leaves 2 px of the painted tile showing on
    // each side.
    options.size = kEmployeeRowPhoto - 4;
    options.radius = 10;
    options.hideBorder = true;
    options.icon = KitIcon::Person;
    auto* photo = new ListPhotos(options, this);
    photo->setObjectName(QStringLiteral("employeePhoto"));
    photo->move(photoRect().topLeft() + QPoint(2, 2));
  }
}

// Returns one target even without a menu, with an empty rectangle, so index 0 in the paint state
// refers to the button.
QList<PaintedRow::Target> EmployeeCardList::targets() const {
  const QString options = Translations::tr("abrir_opcoes");
  return {Target{menuButtonRect(), options, hasMenu(), options}};
}

// Reserves 80 px for the text column. With a menu the width is 14+66+14+80+52+10 = 236, without
// one 184.
QSize EmployeeCardList::minimumSizeHint() const {
  return {kEmployeeRowLeft + kEmployeeRowPhoto + kEmployeeRowGap + 80 +
              (hasMenu() ? kEmployeeRowMenuWidth + kEmployeeRowGap : 0) + kEmployeeRowRight,
          height()};
}

QRect EmployeeCardList::menuButtonRect() const {
  if (!hasMenu()) return {};
  return {width() - kEmployeeRowRight - kEmployeeRowMenuWidth, kEmployeeRowTop,
          kEmployeeRowMenuWidth, kEmployeeRowMenuHeight};
}

QRect EmployeeCardList::photoRect() const {
  return {kEmployeeRowLeft, kEmployeeRowTop, kEmployeeRowPhoto, kEmployeeRowPhoto};
}

QPoint EmployeeCardList::dotCentre() const {
  return photoRect().topLeft() + employee_look::photoDotCentre(kEmployeeRowPhoto);
}

// Serves as the bounds of the whole text column too: paintRow() takes the left edge and width of
// the name and chips from it. In a row 500 px wide with a menu, the button starts at 452 and the
// column runs from 94 to 438, so 344 px; without a menu it gets 396.
QRect EmployeeCardList::emailRect() const {
  const EmployeeRowLines lines = employeeRowLines(nameFont_, emailFont_, chipFont_);
  const int left = kEmployeeRowLeft + kEmployeeRowPhoto + kEmployeeRowGap;
  // An empty rectangle has its left edge at 0, so menuButtonRect() may be used here only when
  // there is a menu. The width is held at zero or more below for rows too narrow for a column.
  const int right =
      hasMenu() ? menuButtonRect().left() - kEmployeeRowGap : width() - kEmployeeRowRight;
  return {left, lines.emailTop, std::max(0, right - left), lines.emailHeight};
}

QString EmployeeCardList::typeText() const {
  return user_.typeDescription();
}

QString EmployeeCardList::statusText() const {
  return employee_look::statusText(user_.status);
}

// Built on the first call and kept as a child of the row, so a long list makes no menus until one
// is asked for. Returns null when the row has no entries, which openMenu() relies on.
QMenu* EmployeeCardList::menu() {
  if (!hasMenu()) return nullptr;
  if (popup_ != nullptr) return popup_;
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("employeeRowMenu"));
  popup_->setStyleSheet(QStringLiteral("QMenu::item{padding:6px 18px;}"));
  for (const EmployeeMenuEntry& entry : kEmployeeMenu) {
    const QString value = QString::fromLatin1(entry.value);
    if (!menu_.contains(value)) continue;
    const QColor tint = value == QLatin1String("delete")
                            ? QColor::fromRgba(employee_look::kInactiveColor)
                            : QColor::fromRgba(0xFF232323);
    QAction* action = popup_->addAction(
        employeeRowIcon(QString::fromLatin1(entry.icon), 18, tint, devicePixelRatioF()),
        Translations::tr(entry.label));
    // The untranslated key is used as the name, so an action can be found whatever the language.
    action->setObjectName(value);
    connect(action, &QAction::triggered, this, [this, value] { Q_EMIT menuChosen(value); });
  }
  return popup_;
}

void EmployeeCardList::openMenu() {
  QMenu* popup = menu();
  if (popup == nullptr) return;
  // popup() returns at once, and the choice arrives later through menuChosen. The extra pixel is
  // there because QRect's bottom is its last row inside: for a button at 12 and 26 high that is
  // 37, so the menu opens at 38.
  popup->popup(mapToGlobal(menuButtonRect().bottomLeft() + QPoint(0, 1)));
}

// Replaces the painted e-mail with a label whose text can be selected. Once made it stays, and
// paintRow() stops drawing the address itself.
void EmployeeCardList::showEmailLabel() {
  if (email_ != nullptr) return;
  email_ = new QLabel(user_.email, this);
  email_->setObjectName(QStringLiteral("employeeEmail"));
  email_->setTextFormat(Qt::PlainText);
  email_->setFont(emailFont_);
  QPalette palette = email_->palette();
  palette.setColor(QPalette::WindowText, kEmployeeEmailColour);
  email_->setPalette(palette);
  email_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  email_->setGeometry(emailRect());
  // A child added to a parent that is already visible stays hidden until shown.
  email_->show();
  // Repaints the area beneath the label, where the painted address would otherwise still show
  // through.
  update(emailRect());
}

// Paints from back to front: card, photo tile, texts and chips, then the button. Child widgets
// such as the photo and the e-mail label appear above all of this.
void EmployeeCardList::paintRow(QPainter& painter, const State& state) {
  const qreal ratio = devicePixelRatioF();
  painter.drawPixmap(0, 0, employeeCardPixmap(size(), ratio));
  painter.drawPixmap(photoRect().topLeft(),
                     employee_look::photoTilePixmap(user_.status, employee_look::hasThumb(user_),
                                                    true, kEmployeeRowPhoto, ratio));
  painter.setRenderHint(QPainter::Antialiasing);

  const EmployeeRowLines lines = employeeRowLines(nameFont_, emailFont_, chipFont_);
  const QRect column = emailRect();
  // The name, shortened to leave room for the badge.
  const QString badge = isMe_ ? Translations::tr(QStringLiteral("voce")) : QString();
  const QSize badgeSize = isMe_ ? employee_look::chipSize(chipFont_, badge) : QSize();
  // The badge and its 8 px gap are taken off before the name is shortened. In a 344 px column with
  // a badge of 40, the name may use 296.
  const int nameRoom = std::max(0, column.width() - (isMe_ ? badgeSize.width() + 8 : 0));
  const QFontMetrics nameMetrics(nameFont_);
  const QString name = nameMetrics.elidedText(user_.name, Qt::ElideRight, nameRoom);
  const QRect nameBox(column.left(), lines.nameTop, nameRoom, lines.nameHeight);
  painter.setFont(nameFont_);
  painter.setPen(kEmployeeNameColour);
  painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
  if (isMe_) {
    // Measured on the shortened name, so the badge follows the visible text and not the edge of
    // the column. The gap must stay the 8 px reserved above.
    const int left = column.left() + nameMetrics.horizontalAdvance(name) + 8;
    employee_look::paintChip(
        painter,
        QRect(QPoint(left, lines.nameTop + (lines.nameHeight - badgeSize.height()) / 2), badgeSize),
        chipFont_, badge, KitTheme::current().primary);
  }
  // Once the label exists it shows the address, and painting it too would draw the text twice.
  if (email_ == nullptr) {
    painter.setFont(emailFont_);
    painter.setPen(kEmployeeEmailColour);
    painter.drawText(
        column, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(emailFont_).elidedText(user_.email, Qt::ElideRight, column.width()));
  }
  // The type's chip, then the status's.
  const QString type = typeText();
  // The status chip starts 6 px after this width, so its place shifts with the length of the
  // type's text.
  const QSize typeSize = employee_look::chipSize(chipFont_, type);
  employee_look::paintChip(painter, QRect(QPoint(column.left(), lines.chipsTop), typeSize),
                           chipFont_, type, employee_look::typeChipColour());
  const QString status = statusText();
  employee_look::paintChip(painter,
                           QRect(QPoint(column.left() + typeSize.width() + 6, lines.chipsTop),
                                 employee_look::chipSize(chipFont_, status)),
                           chipFont_, status, employee_look::statusColor(user_.status));

  if (hasMenu()) {
    const QRect button = menuButtonRect();
    // Index 0 is the options button. Pressed wins over hovered and gives the stronger shade, 12
    // percent against 6.
    if (state.pressed == 0 || state.hovered == 0) {
      QColor shade = kEmployeeNameColour;
      shade.setAlphaF(state.pressed == 0 ? 0.12f : 0.06f);
      painter.setPen(Qt::NoPen);
      painter.setBrush(shade);
      painter.drawRoundedRect(QRectF(button), 8, 8);
    }
    // For even sizes QRect::center() rounds down, and the added 1 makes up for it. A button at
    // 452, 38 px wide, has its centre at 470, so the icon starts at 460 and leaves 8 px on both
    // sides.
    const QRect icon(button.center().x() - kEmployeeRowMenuIcon / 2 + 1,
                     button.center().y() - kEmployeeRowMenuIcon / 2 + 1, kEmployeeRowMenuIcon,
                     kEmployeeRowMenuIcon);
    painter.drawPixmap(icon,
                       KitPainting::tintedIcon(QStringLiteral("more_vert"), kEmployeeRowMenuIcon,
                                               kEmployeeNameColour, devicePixelRatioF()));
  }
}

void EmployeeCardList::mouseMoveEvent(QMouseEvent* event) {
  // Rows the pointer never crosses keep the cheaper painted address. The event still goes on to
  // the base class, which does its own tracking.
  if (email_ == nullptr && emailRect().contains(event->position().toPoint())) showEmailLabel();
  PaintedRow::mouseMoveEvent(event);
}

void EmployeeCardList::resizeEvent(QResizeEvent* event) {
  PaintedRow::resizeEvent(event);
  // The column's width follows the row's, and a label placed by hand is not moved by any layout.
  if (email_ != nullptr) email_->setGeometry(emailRect());
}

ListEmployeesScreen::ListEmployeesScreen(AppScope& scope, QWidget* parent)
    : ListEmployeesScreen(Deps{&scope.get<Api>(), &scope.get<Feedback>(), scope.authProvider(),
                               toolbarDepsFrom(scope)},
                          parent) {}

// The provider is created first because the toolbar, the list options and the row builder below
// all call it, and as a child it is deleted with the screen.
ListEmployeesScreen::ListEmployeesScreen(Deps deps, QWidget* parent)
    : RecordListScreen(parent), deps_(std::move(deps)) {
  provider_ = new ListEmployeesScreenProvider(deps_.api, deps_.feedback, deps_.auth, this);

  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("listagem_de_funcionarios");
  toolbar.deps = deps_.toolbar;
  toolbar.actions = {toolbarRefreshAction([this] { provider_->refresh(); })};
  QVBoxLayout* column = startColumn(QStringLiteral("listEmployeesScreen"), toolbar);

  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeletonOptions.childAspectRatio = 12;
  skeletonOptions.lines = 2;
  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.margins = QMargins(16, 12, 16, 0);
  options.loadingPage = new DefaultSkeleton(skeletonOptions);
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  ErrorPageOptions empty;
  empty.message = Translations::tr("nenhum_funcionario_cadastrado");
  empty.icon = KitIcon::Inbox;
  empty.buttonText = Translations::tr("adicionar_funcionario");
  empty.buttonIcon = KitIcon::PersonAdd;
  empty.onPressed = [this] { provider_->alertRegister(); };
  options.emptyPage = empty;
  options.onAdd = [this] { provider_->alertRegister(); };
  options.addTooltip = Translations::tr("adicionar_funcionario");
  options.endSpace = 90;
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  addBody(column, std::move(options));
  // The parts are reached through body_, so these names are set after addBody().
  body_->errorPage()->setObjectName(QStringLiteral("employeesError"));
  body_->emptyPage()->setObjectName(QStringLiteral("employeesEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("employeesList"));
  body_->addButton()->setObjectName(QStringLiteral("addEmployee"));

  // The provider decides when a dialog is needed, and the screen supplies the window it opens
  // over. All three callbacks capture the screen, which owns the provider.
  provider_->setOpenForm(
      [this](std::optional<User> employee, ListEmployeesScreenProvider::OnEmployeeSaved onSave) {
        openForm(std::move(employee), std::move(onSave));
      });
  provider_->setOpenTransfer(
      [this](User target, ListEmployeesScreenProvider::OnTransferred onDone) {
        openTransfer(std::move(target), std::move(onDone));
      });
  provider_->setShowLoading([this] { return showLoading(); });
}

// The form's provider has to exist before its dialog, yet its callback must close that dialog. The
// shared pointer bridges this: the callback holds it while still empty, and it is filled when
// open() returns. The QPointer inside turns null if the dialog is destroyed earlier, and closing
// is then skipped.
void ListEmployeesScreen::openForm(std::optional<User> employee,
                                   std::function<void(std::optional<User>)> onSave) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* form = new RegisterEmployeeScreenProvider(
      deps_.api, deps_.feedback, deps_.auth, std::move(employee),
      [dialogRef, onSave = std::move(onSave)](std::optional<User> saved) {
        // The result is passed on before the dialog closes, and the dialog is closed even when no
        // callback was given.
        if (onSave) onSave(std::move(saved));
        if (*dialogRef) (*dialogRef)->accept();
      });
  *dialogRef = RegisterEmployeeScreen::open(this, form);
}

// Uses the same late-filled dialog pointer as openForm(), but reports two users, the previous and
// the next, to the list.
void ListEmployeesScreen::openTransfer(
    User target, std::function<void(std::optional<User>, std::optional<User>)> onDone) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* transfer = new ModalTransferOwnershipWidgetProvider(
      deps_.api, deps_.feedback,
      [dialogRef, onDone = std::move(onDone)](std::optional<User> previous,
                                              std::optional<User> next) {
        if (onDone) onDone(std::move(previous), std::move(next));
        if (*dialogRef) (*dialogRef)->accept();
      },
      std::move(target));
  *dialogRef = ModalTransferOwnershipWidget::open(this, transfer);
}

// Returns the function that closes the dialog. The caller must run it on failure as well as on
// success, because neither a tap outside nor the back key dismisses this dialog.
std::function<void()> ListEmployeesScreen::showLoading() {
  auto* dialog = new KitDialog(window());
  dialog->setObjectName(QStringLiteral("employeeLoading"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  dialog->setBackKeyDismissible(false);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(32, 24, 32, 24);
  JumpingDots::Options dots;
  dots.size = 10;
  dots.color = KitTheme::current().primary;
  layout->addWidget(new JumpingDots(dots, dialog->card()), 0, Qt::AlignCenter);
  dialog->open();
  // Closed through its own handle, never "the topmost dialog".
  QPointer<KitDialog> guard(dialog);
  return [guard] {
    // The dialog deletes itself once closed, which makes the guard null, so a later call of the
    // handle does nothing.
    if (guard) guard->accept();
  };
}

QWidget* ListEmployeesScreen::makeRow(int index) {
  const User& user = provider_->at(index);
  auto* row = new EmployeeCardList(user, provider_->isOwnRow(user), provider_->menuFor(user));
  // The handler asks the row for its user instead of keeping the index, which could stand for
  // another employee after the list has changed.
  connect(row, &EmployeeCardList::menuChosen, this,
          [this, row](const QString& value) { provider_->onOpenMenu(row->user(), value); });
  return row;
}

}  // namespace zunaro
