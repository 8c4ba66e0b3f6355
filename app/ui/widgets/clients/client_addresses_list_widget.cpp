/*
 * Shows one client's addresses as cards and puts that list in a dialog (pick) or a sheet
 * (openSheet). The provider holds the state: refresh() reads it to choose the page and rebuild the
 * cards, while the buttons and cards only call back into the provider. An add request leaves the
 * provider through openAddForm and opens the form over whatever the shared `over` pointer holds at
 * that moment. The callbacks that close the dialog or sheet hold it through QPointers, since it
 * can be gone before they run.
 */
#include "widgets/clients/client_addresses_list_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/client_add_address_widget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/top_card.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

const QColor kPrincipalGreen = QColor::fromRgba(0xFF0EAC7E);

QString addressesTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// A fill of the theme (`themeFill`) is read when the button paints.
KitFlatButton* addressesHeaderButton(const QString& text, KitIcon icon, const QColor& fill,
                                     const QColor& foreground, QWidget* parent,
                                     std::optional<KitThemeColor> themeFill = {}) {
  KitFlatButton::Look look;
  look.fill = fill;
  look.themeFill = themeFill;
  look.foreground = foreground;
  look.icon = icon;
  look.iconFirst = true;
  look.height = 36;
  look.textSize = 14;
  look.iconSize = 18;
  look.horizontalPadding = 12;
  return new KitFlatButton(text, look, parent);
}

}  // namespace

ClientCardListAddress::ClientCardListAddress(ClientAddress address, std::function<void()> onTap,
                                             QWidget* parent)
    : Pressable<QFrame>(parent), address_(std::move(address)), onTap_(std::move(onTap)) {
  // The style sheet below selects by this name, so the two must change together. The selector also
  // keeps the border and background off the child labels, which a rule without one would reach.
  setObjectName(QStringLiteral("clientAddressCard"));
  setStyleSheet(QStringLiteral(
      "#clientAddressCard{background:white;border:1px solid #E2E5EA;border-radius:12px;}"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  if (address_.description && !address_.description->isEmpty()) {
    auto* description =
        form::text(*address_.description, 15, 600, QColor::fromRgba(0xFF232323), this);
    description->setObjectName(QStringLiteral("addressDescription"));
    texts->addWidget(description);
  }
  auto* line = form::text(address_.completeAddress(), 14, 400, form::kDarkGrey, this);
  line->setObjectName(QStringLiteral("addressLine"));
  line->setWordWrap(true);
  texts->addWidget(line);
  // The stretch gives the texts all the spare width, which pushes the badge to the right edge.
  row->addLayout(texts, 1);
  if (address_.principal) {
    auto* badge = new QLabel(addressesTr("principal"), this);
    badge->setObjectName(QStringLiteral("principalBadge"));
    // name() gives the colour as #0eac7e, without its alpha.
    badge->setStyleSheet(QStringLiteral("QLabel{background:%1;color:white;border-radius:8px;"
                                        "padding:2px 8px;font-size:11px;font-weight:600;}")
                             .arg(kPrincipalGreen.name()));
    // For any other address badge_ stays null, and so does the result of principalBadge().
    badge_ = badge;
    row->addWidget(badge_, 0, Qt::AlignTop);
  }
}

ClientAddressesListWidget::ClientAddressesListWidget(ClientAddressesListWidgetProvider* provider,
                                                     std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), provider_(provider), onClose_(std::move(onClose)) {
  setObjectName(QStringLiteral("clientAddressesListWidget"));
  // Parenting makes the provider live as long as this widget, so the button callbacks below use
  // provider_ without a check.
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The plain fill is left invalid because the theme's secondary colour is passed as themeFill;
  // the close button does the reverse, with a fixed fill and no theme colour.
  add_ = addressesHeaderButton(addressesTr("adicionar"), KitIcon::Add, QColor(), Qt::white, this,
                               KitThemeColor::secondary());
  add_->setObjectName(QStringLiteral("addressesAdd"));
  connect(add_, &QAbstractButton::clicked, this, [this] { provider_->addAddress(); });
  close_ = addressesHeaderButton(addressesTr("fechar"), KitIcon::Close,
                                 QColor::fromRgba(0xFFEDEDED), QColor::fromRgba(0xFF232323), this);
  close_->setObjectName(QStringLiteral("addressesClose"));
  connect(close_, &QAbstractButton::clicked, this, [this] {
    if (onClose_) onClose_();
  });
  TopCard::Options header;
  header.icon = KitPainting::icon(QStringLiteral("location"));
  header.title = addressesTr("enderecos");
  header.actions = {add_, close_};
  column->addWidget(new TopCard(header, this));

  ListPagesOptions pages;
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 5;
  skeletonOptions.hideCircle = true;
  // The skeleton as tall as its five rows: the sheet grows to fit it.
  pages.loading = new SimpleSkeleton(skeletonOptions);
  pages.error.message = addressesTr("erro_carregar_dados_tentar_novamente");
  pages.error.buttonText = addressesTr("tentar_novamente");
  pages.error.onPressed = [this] { fireAndForget(provider_->retry()); };
  EmptyPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.message = addressesTr("nenhumRegistroEncontradoAdicionarNovo");
  emptyOptions.buttonText = addressesTr("adicionar");
  emptyOptions.buttonIcon = KitIcon::Add;
  emptyOptions.onPressed = [this] { provider_->addAddress(); };
  pages.empty = new EmptyPage(emptyOptions);
  list_ = new QWidget;
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(8);
  // The stretch stays the last item, as refresh() inserts the cards before it; it takes the spare
  // height and keeps a short list at the top.
  listLayout_->addStretch(1);
  pages.content = list_;
  stack_ = new ListPages(std::move(pages), this);
  column->addWidget(stack_, 1);
  // refresh() uses stack_ and listLayout_, so the link is made only after both exist.
  holderLink_.follow(this, provider_, &ClientAddressesListWidget::refresh);
}

void ClientAddressesListWidget::refresh() {
  const bool loading = provider_->isLoading();
  const bool failed = provider_->hasError();
  stack_->showFor(loading, failed, !provider_->addresses().isEmpty());
  // While loading or after a failure the old cards are left in place, so cards() can still return
  // the previous ones.
  if (loading || failed) return;
  // A card's own tap may have led here, so it leaves the layout now but is deleted only when
  // control is back in the event loop.
  for (ClientCardListAddress* card : cards_) {
    listLayout_->removeWidget(card);
    card->deleteLater();
  }
  cards_.clear();
  int at = 0;
  for (const ClientAddress& address : provider_->addresses()) {
    // The callback keeps its own copy of the address, so a tap does not depend on the provider's
    // list staying unchanged. Three addresses take positions 0, 1 and 2, and the stretch moves to
    // 3.
    auto* card = new ClientCardListAddress(
        address, [this, address] { provider_->selectAddress(address); }, list_);
    listLayout_->insertWidget(at++, card);
    cards_.append(card);
  }
}

ClientAddressesListWidgetProvider::Deps ClientAddressesListWidget::providerDeps(
    ClientAddressDeps deps, std::shared_ptr<QPointer<QWidget>> over) {
  ClientAddressesListWidgetProvider::Deps out;
  out.api = deps.api;
  out.feedback = deps.feedback;
  // The callback copies deps, whose api and feedback are plain pointers, so both must outlive the
  // provider.
  out.openAddForm = [deps, over](const Client& client,
                                 ClientAddressesListWidgetProvider::OnAdded onAdded) {
    // Checked when the form is asked for, not when the callback is made. With no widget to open
    // over, nothing opens and onAdded is not called.
    if (!over || !*over) return;
    ClientAddAddressWidget::openSheet(*over, deps, client, std::move(onAdded));
  };
  return out;
}

KitDialog* ClientAddressesListWidget::pick(QWidget* context, ClientAddressDeps deps,
                                           const Client& client,
                                           std::function<void(const ClientAddress&)> onPick) {
  // Without a context the dialog has no parent; otherwise it belongs to the context's top-level
  // window.
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("clientAddressPicker"));
  // The dialog deletes itself once closed, so a caller that keeps the returned pointer longer
  // needs a QPointer.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  QPointer<KitDialog> dialogRef(dialog);
  // The dialog already exists here, so the box is filled at once, unlike in openSheet.
  auto over = std::make_shared<QPointer<QWidget>>(dialog);
  auto* provider = new ClientAddressesListWidgetProvider(
      client, true,
      [dialogRef, onPick = std::move(onPick)](const ClientAddress& address) {
        // onPick runs while the dialog is still open and may close it, hence the check before
        // accept().
        if (onPick) onPick(address);
        if (dialogRef) dialogRef->accept();
      },
      providerDeps(deps, over));
  auto* list = new ClientAddressesListWidget(provider, [dialogRef] {
    // Closing this way rejects the dialog without calling onPick.
    if (dialogRef) dialogRef->reject();
  });
  QFrame* card = dialog->card();
  card->setMinimumWidth(480);
  card->setMaximumWidth(650);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(list);
  // The caller gets the dialog back while it is still showing; the choice arrives later through
  // onPick.
  dialog->open();
  return dialog;
}

BottomSheetDialog* ClientAddressesListWidget::openSheet(QWidget* context, ClientAddressDeps deps,
                                                        const Client& client, bool selectMode) {
  // Two boxes will hold the same sheet: this one is typed so the close button can call reject(),
  // while `over` takes any widget, as providerDeps expects.
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  // The add form opens over this sheet, made below.
  auto over = std::make_shared<QPointer<QWidget>>();
  // The client list's select callback does nothing, in either mode.
  auto* provider = new ClientAddressesListWidgetProvider(
      client, selectMode, [](const ClientAddress&) {}, providerDeps(deps, over));
  auto* list = new ClientAddressesListWidget(provider, [sheetRef] {
    if (*sheetRef) (*sheetRef)->reject();
  });
  BottomSheetOptions options;
  options.cancelable = false;
  options.showTop = false;
  // The sheet is made from the finished list, so it comes last and goes into both boxes straight
  // after. Until then a close request does nothing and an add request opens nothing.
  BottomSheetDialog* sheet =
      DynamicBottomSheet::bottomSheet(list, context, addressesTr("enderecos"), options);
  *sheetRef = sheet;
  *over = sheet;
  return sheet;
}

}  // namespace zunaro
