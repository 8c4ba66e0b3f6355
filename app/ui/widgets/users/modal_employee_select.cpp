/*
 * Shows the employee picker as a dialog, in single or multiple choice. The provider holds the
 * users, the selection and the paging; the widgets mirror it, and taps, select-all, retry and
 * confirm go to it as calls. Its changes come back through refresh, which updates the counter, the
 * select-all button and the cards. Cancel, close and a confirmed choice all end in closeRequested,
 * which the dialog turns into a single close. pick builds the provider and open puts the widget in
 * the dialog.
 */
#include "widgets/users/modal_employee_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/modal_employee_select_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/tint_chip.h"
#include "widgets/kit/list_photos.h"
#include "widgets/users/employee_look.h"

namespace zunaro {
namespace {

constexpr int kEmployeePickerWidth = 600;

QLabel* pickerText(const QString& text, int size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(
      QStringLiteral("color:#232323;font-size:%1px;font-weight:%2;").arg(size).arg(weight));
  return label;
}

}  // namespace

// The pointers lead into the scope and own nothing, so the scope has to outlive the picker built
// from them. Without an auth provider signedInUserId keeps its default.
EmployeePickerDeps employeePickerDepsFrom(AppScope& scope) {
  EmployeePickerDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = &scope.get<Feedback>();
  if (auto* auth = scope.authProvider()) {
    deps.signedInUserId = auth->user().id;
  }
  return deps;
}

// The card takes a copy of the user, so user() stays valid after the provider's list is replaced.
EmployeeCardSelect::EmployeeCardSelect(const User& user, bool multiple, bool selected, bool isMe,
                                       QWidget* parent)
    : Pressable<QWidget>(parent), user_(user), selected_(selected) {
  setObjectName(QStringLiteral("employee_%1").arg(user.id));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  // In single choice there is no box and check_ stays null, which setSelected allows for.
  if (multiple) {
    check_ = new QCheckBox(this);
    check_->setChecked(selected);
    // The card's tap does the toggling: the box only shows it.
    connect(check_, &QCheckBox::clicked, this, [this] {
      const QSignalBlocker quiet(check_);
      // By the time clicked arrives the box has already flipped itself. It is put back to the
      // card's state, and tapped lets the provider decide; the result returns through setSelected.
      check_->setChecked(selected_);
      Q_EMIT tapped();
    });
    row->addWidget(check_);
  }
  row->addWidget(employee_look::photoTile(user, 54, this));
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  QLabel* name = pickerText(user.name, 15, 600, this);
  name->setObjectName(QStringLiteral("employeeName"));
  nameRow->addWidget(name);
  if (isMe) nameRow->addWidget(employee_look::meBadge(this));
  nameRow->addStretch(1);
  column->addLayout(nameRow);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  QLabel* type = pickerText(user.typeDescription(), 13, 400, this);
  type->setObjectName(QStringLiteral("employeeType"));
  // Appended after the colour from pickerText: of two equal declarations in a style sheet the
  // later one wins.
  type->setStyleSheet(type->styleSheet() + QStringLiteral("color:#5A5A5A;"));
  chips->addWidget(type);
  chips->addWidget(employee_look::statusChip(user.status, this));
  chips->addStretch(1);
  column->addLayout(chips);
  row->addLayout(column, 1);
}

void EmployeeCardSelect::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  if (check_) {
    // The box is changed from code here, so its signals are held back and the update is not taken
    // for a user's action.
    const QSignalBlocker quiet(check_);
    check_->setChecked(selected);
  }
  update();
}

void EmployeeCardSelect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = KitTheme::current().primary;
  QColor fill = Qt::white;
  if (selected_) {
    fill = primary;
    fill.setAlphaF(0.06f);
  }
  painter.setPen(QPen(selected_ ? primary : QColor(0xFFE2E2E2), selected_ ? 2.0 : 1.0));
  // The selected fill is the primary colour at 6 %, painted with a 2 px border in place of the
  // usual 1 px grey one. Both pens fit in the 1 px inset.
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

ModalEmployeeSelect::ModalEmployeeSelect(ModalEmployeeSelectProvider* provider,
                                         qint64 signedInUserId, QWidget* parent)
    : QWidget(parent), provider_(provider), signedInUserId_(signedInUserId) {
  setObjectName(QStringLiteral("modalEmployeeSelect"));
  // From here the provider lives and dies with this widget, which is why the lambdas below may use
  // provider_ through this.
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 14, 12, 10);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(
      pickerText(Translations::tr(QStringLiteral("selecionar_funcionarios")), 18, 600, this));
  count_ = pickerText(QString(), 13, 500, this);
  count_->setObjectName(QStringLiteral("selectedCount"));
  // @primary is not Qt syntax, so the sheet has to go through KitTheme. It is appended so that it
  // overrides the dark text colour from pickerText.
  KitTheme::setStyleSheet(count_, count_->styleSheet() + QStringLiteral("color:@primary;"));
  titles->addWidget(count_);
  header->addLayout(titles, 1);
  // The button exists in multiple choice alone; refresh tests selectAll_ for null before touching
  // it.
  if (provider_->isMultiple()) {
    KitFlatButton::Look look;
    // A tenth of the brand under the brand itself.
    look.themeFill = KitThemeColor::primary(26);
    look.themeForeground = KitThemeColor::primary();
    look.height = 36;
    look.textSize = 13;
    look.horizontalPadding = 12;
    selectAll_ = new KitFlatButton(QString(), look, this);
    selectAll_->setObjectName(QStringLiteral("selectAll"));
    connect(selectAll_, &QAbstractButton::clicked, this, [this] { provider_->toggleAll(); });
    header->addWidget(selectAll_);
  }
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.tooltip = Translations::tr(QStringLiteral("fechar"));
  close.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* closeButton = new KitIconButton(close, this);
  closeButton->setObjectName(QStringLiteral("closePicker"));
  header->addWidget(closeButton);
  column->addLayout(header);

  PickerBodyOptions body;
  body.skeletonRows = 8;
  body.skeletonAspect = 8;
  body.skeletonMargins = QMargins(16, 8, 16, 8);
  body.errorName = QStringLiteral("pickerError");
  // The body's retry reloads the list, while loadMore further down asks the same provider for more
  // rows.
  body.retry = [this] { provider_->reload(); };
  ErrorPageOptions empty;
  empty.message = Translations::tr(QStringLiteral("nenhum_funcionario_cadastrado"));
  empty.icon = KitIcon::Inbox;
  empty.buttonText = Translations::tr(QStringLiteral("fechar"));
  empty.buttonIcon = KitIcon::Close;
  empty.onPressed = [this] { Q_EMIT closeRequested(); };
  body.emptyError = empty;
  body.emptyName = QStringLiteral("pickerEmpty");
  body.listName = QStringLiteral("pickerList");
  body.rowMargins = QMargins(16, 4, 16, 8);
  body.loadMore = [this] { provider_->loadMore(); };
  body_ = new PickerBody(*provider_, std::move(body), this);
  column->addWidget(body_, 1);

  AlertButtons::Options pair;
  pair.confirmText = Translations::tr(QStringLiteral("confirmar"));
  // Confirming does not close the dialog by itself: the provider has to emit confirmed, which is
  // linked to closeRequested below. If it does not, the picker stays open.
  pair.onConfirm = [this] { provider_->confirm(); };
  pair.onCancel = [this] { Q_EMIT closeRequested(); };
  pair.paddingFactor = 0;
  auto* footer = new AlertButtons(std::move(pair), this);
  footer->setContentsMargins(16, 10, 16, 16);
  footer->cancelButton()->setObjectName(QStringLiteral("cancelPicker"));
  footer->confirmButton()->setObjectName(QStringLiteral("confirmPicker"));
  column->addWidget(footer);

  connect(provider_, &ModalEmployeeSelectProvider::confirmed, this,
          &ModalEmployeeSelect::closeRequested);
  // Linked last, since refresh uses count_, selectAll_ and body_, which must exist by then.
  holderLink_.follow(this, provider_, &ModalEmployeeSelect::refresh);
}

void ModalEmployeeSelect::refresh() {
  const bool multiple = provider_->isMultiple();
  const int chosen = provider_->selectedCount();
  // The counter is hidden in single choice and while nothing is chosen.
  count_->setVisible(multiple && chosen > 0);
  // One chosen gives "1 selecionado", three give "3 selecionados", each word translated by its own
  // key.
  count_->setText(QString::number(chosen) + u' ' +
                  Translations::tr(chosen == 1 ? QStringLiteral("selecionado")
                                               : QStringLiteral("selecionados")));
  if (selectAll_) {
    // With no users loaded there is nothing to select, so the button is hidden.
    selectAll_->setVisible(!provider_->users().isEmpty());
    selectAll_->setText(Translations::tr(provider_->allSelected()
                                             ? QStringLiteral("desmarcar_todos")
                                             : QStringLiteral("selecionar_todos")));
    // The two captions differ in width, so the layout is told to ask for the button's size again.
    selectAll_->updateGeometry();
  }
  // Cards already drawn stay; only a page 1 that replaced the list builds
  // them again.
  const QList<User>& users = provider_->users();
  // The tap handlers outlive this call and may fire when the provider is gone, so they hold a
  // guarded pointer and not the list reference.
  QPointer<ModalEmployeeSelectProvider> picker(provider_);
  body_->refresh(
      int(users.size()),
      [&users](QWidget* card, int i) {
        // A drawn card matches when the user at its position still has the same id; other changes
        // to that user do not count as a difference here.
        return static_cast<EmployeeCardSelect*>(card)->user().id == users.at(i).id;
      },
      [this, &users, picker](int i) {
        const User& user = users.at(i);
        auto* card =
            new EmployeeCardSelect(user, provider_->isMultiple(), provider_->isSelected(user),
                                   user.id == signedInUserId_ && user.id > 0);
        const qint64 id = user.id;
        connect(card, &EmployeeCardSelect::tapped, this, [picker, i, id] {
          // The list may have changed since the card was made. If a card built for position 3 with
          // id 17 is tapped when position 3 now holds id 20, or no longer exists, the tap is
          // dropped and no other user is toggled.
          if (!picker || i >= picker->users().size() || picker->users()[i].id != id) return;
          picker->toggleSelection(picker->users()[i]);
        });
        return card;
      });
  // Reused cards were built with an older selection, and a tap or select-all changes the provider
  // alone, so every card is brought in line here. Unchanged cards return early.
  for (EmployeeCardSelect* card : cards()) card->setSelected(provider_->isSelected(card->user()));
}

QList<EmployeeCardSelect*> ModalEmployeeSelect::cards() const {
  return body_->rowsAs<EmployeeCardSelect>();
}

KitDialog* ModalEmployeeSelect::open(QWidget* context, ModalEmployeeSelectProvider* provider,
                                     qint64 signedInUserId) {
  const QWidget* window = context ? context->window() : nullptr;
  // The picker takes 80 % of the window's height but at least 360: a window of 1000 gives 800, one
  // of 400 would give 320 and gets 360. Without a context it is 600.
  const int height = window ? qMax(360, int(window->height() * 0.8)) : 600;
  return openPickerDialog(context, QStringLiteral("employeePicker"), 420, kEmployeePickerWidth,
                          [provider, signedInUserId, height](KitDialog* dialog) {
                            // The new widget adopts the provider, so open must be given a provider
                            // that nobody else owns.
                            auto* picker =
                                new ModalEmployeeSelect(provider, signedInUserId, dialog->card());
                            picker->setFixedHeight(height);
                            // Closed once, by whichever path comes first.
                            QPointer<KitDialog> guard(dialog);
                            connect(picker, &ModalEmployeeSelect::closeRequested, dialog, [guard] {
                              // A confirmed choice also ends in reject: it is handed over through
                              // the provider's callback, so the dialog's result code does not tell
                              // confirm from cancel. Once the dialog is hidden, further requests
                              // do nothing.
                              if (guard && guard->isVisible()) guard->reject();
                            });
                            return picker;
                          });
}

KitDialog* ModalEmployeeSelect::pick(QWidget* context, const EmployeePickerDeps& deps, QString mode,
                                     QList<User> preselected,
                                     std::function<void(const QList<User>&)> onConfirm) {
  // The callback, the mode and the preselected users are moved into the provider; the dialog that
  // comes back offers no other way here to read the choice.
  auto* provider = new ModalEmployeeSelectProvider(deps.api, deps.feedback, std::move(onConfirm),
                                                   std::move(mode), std::move(preselected));
  return open(context, provider, deps.signedInUserId);
}

}  // namespace zunaro
