#include "pages/support/faq_list_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/support/faq_widgets.h"
#include "provider/auth_provider.h"
#include "provider/faq_register_widget_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"
#include "translations/translations.h"

namespace zunaro {

CardFaqList::CardFaqList(const Faq& faq, bool isStaff, QWidget* parent)
    : Pressable<QFrame>(parent), faq_(faq) {
  setObjectName(QStringLiteral("cardFaqList"));
  setCursor(Qt::PointingHandCursor);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* face = new QWidget;
  auto* row = new QHBoxLayout(face);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  QLabel* mark = kitIconLabel(QStringLiteral("help_outline"), 18, KitThemeColor::primary(), face);
  heading->addWidget(mark, 0, Qt::AlignTop);
  KitText::Options questionOptions;
  questionOptions.style.weight = 700;
  questionOptions.style.size = 16;
  auto* question = new KitText(faq_.question, questionOptions, face);
  question->setObjectName(QStringLiteral("faqQuestion"));
  heading->addWidget(question, 1);
  texts->addLayout(heading);
  KitText::Options answerOptions;
  answerOptions.style.size = 14;
  answerOptions.style.color = QColor::fromRgba(0xFF5F5F5F);
  answerOptions.maxLines = 3;
  answerOptions.ellipsis = true;
  auto* answer = new KitText(faq_.answer, answerOptions, face);
  answer->setObjectName(QStringLiteral("faqAnswer"));
  texts->addWidget(answer);
  row->addLayout(texts, 1);
  // Entries are not deleted from here: there is no call for it.
  if (isStaff) {
    ButtonAppEdit::Options edit;
    edit.text = Translations::tr(QStringLiteral("alterar"));
    edit.onPressed = [this] { Q_EMIT editRequested(); };
    edit_ = new ButtonAppEdit(edit, face);
    edit_->setObjectName(QStringLiteral("editFaq"));
    row->addWidget(edit_, 0, Qt::AlignVCenter);
  }
  card_ = new CardApp(face, this);
  outer->addWidget(card_);
  // The card opens its answer: Tab stops at it (before its edit button).
  setFocusPolicy(Qt::StrongFocus);
}

namespace {

// The keyboard's ring around a card, in the theme's colour; lets the
// pointer through.
class FaqFocusRing : public QWidget {
 public:
  explicit FaqFocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(KitTheme::current().primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
  }
};

}  // namespace

void CardFaqList::placeRing() {
  if (ring_ == nullptr) return;
  ring_->setGeometry(card_->faceRect().toAlignedRect().translated(card_->pos()));
  ring_->raise();
}

void CardFaqList::focusInEvent(QFocusEvent* event) {
  // A click shows where it landed; the ring is for the keyboard's way.
  if (event->reason() != Qt::MouseFocusReason) {
    if (ring_ == nullptr) ring_ = new FaqFocusRing(this);
    placeRing();
    ring_->show();
  }
  Pressable<QFrame>::focusInEvent(event);
}

void CardFaqList::focusOutEvent(QFocusEvent* event) {
  if (ring_ != nullptr) ring_->hide();
  Pressable<QFrame>::focusOutEvent(event);
}

void CardFaqList::resizeEvent(QResizeEvent* event) {
  Pressable<QFrame>::resizeEvent(event);
  placeRing();
}

FaqListDeps faqListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  FaqListDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  QPointer<AuthProvider> session(scope.authProvider());
  deps.isStaff = [session] { return session && session->hasTarvixPermission(); };
  UrlLauncherPlugin* launcher = nullptr;
  if (auto* directory = scope.find<PluginDirectory>()) {
    launcher = directory->find<UrlLauncherPlugin>();
  }
  deps.openForm = acceptingFormOpener<FaqRegisterWidget, FaqRegisterWidgetProvider, Faq>(
      context, deps.api, deps.feedback);
  deps.showFaq = [session, launcher, context](const Faq& faq) {
    if (!context || !*context) return;
    ShowFaqWidget::open(context->data(), faq, session.data(), launcher);
  };
  return deps;
}

FaqListScreen::FaqListScreen(AppScope& scope, QWidget* parent) : RecordListScreen(parent) {
  auto context = std::make_shared<QPointer<QWidget>>(this);
  provider_ = new FaqListScreenProvider(faqListDepsFrom(scope, context));
  build(toolbarDepsFrom(scope));
}

FaqListScreen::FaqListScreen(FaqListScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbar));
}

void FaqListScreen::build(ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = QStringLiteral("Perguntas Frequentes");
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("faqListScreen"), toolbar);

  FaqListScreenProvider* holder = provider_;
  searchState_ = new SearchBoxProvider(
      provider_->keyword(), [holder](const QString& text) { holder->search(text); }, false, nullptr,
      this);
  SearchBox::Options searchOptions;
  searchOptions.hint = QStringLiteral("Qual sua dúvida?");
  search_ = new SearchBox(searchState_, searchOptions, this);
  search_->setObjectName(QStringLiteral("faqSearch"));

  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.margins = QMargins(16, 12, 16, 0);
  options.errorMessage =
      QStringLiteral("Não foi possível carregar as perguntas frequentes. Deseja tentar novamente?");
  options.errorButton = QStringLiteral("Tentar novamente");
  ErrorPageOptions empty;
  empty.message = QStringLiteral("Nenhuma pergunta frquente encontrada.");
  options.emptyPage = empty;
  options.above = {search_};
  options.rowSpacing = 10;
  options.endSpace = 90;
  options.rowsTop = new AppDivider;
  if (provider_->isStaff()) options.onAdd = [this] { provider_->addFaq(); };
  options.makeRow = [this](int index) { return makeCard(index); };
  addBody(column, std::move(options));
  body_->errorPage()->setObjectName(QStringLiteral("faqError"));
  body_->emptyPage()->setObjectName(QStringLiteral("faqEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("faqScroll"));
  if (QAbstractButton* add = body_->addButton()) add->setObjectName(QStringLiteral("addFaq"));
  // Hidden only until the first answer: a search keeps its box and focus.
  const auto showSearch = [this] {
    if (!provider_->isLoading()) searchShown_ = true;
    search_->setVisible(searchShown_);
  };
  connect(provider_, &NotifierDefault::changed, this, showSearch);
  showSearch();
}

QWidget* FaqListScreen::makeCard(int index) {
  auto* card = new CardFaqList(provider_->at(index), provider_->isStaff());
  // The entry as listed now, found by the card's place.
  onRow(card, &CardFaqList::showRequested,
        [this](int at) { provider_->showFaq(provider_->at(at)); });
  onRow(card, &CardFaqList::editRequested,
        [this](int at) { provider_->addFaq(provider_->at(at)); });
  return card;
}

}  // namespace zunaro
