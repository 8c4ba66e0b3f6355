#include "pages/support/faq_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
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
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"
#include "translations/translations.h"

namespace zunaro {

CardFaqList::CardFaqList(const Faq& faq, bool isStaff, QWidget* parent)
    : QFrame(parent), faq_(faq) {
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
  auto* mark = new QLabel(face);
  mark->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("help_outline")), 18,
                                      KitTheme::current().primary, devicePixelRatioF()));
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
  outer->addWidget(new CardApp(face, this));
}

void CardFaqList::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT showRequested();
  }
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
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  deps.openForm = [api, feedback, context](const std::optional<Faq>& faq, FaqOnSave onSave) {
    if (!context || !*context) return;
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    auto* holder = new FaqRegisterWidgetProvider(
        api, feedback, faq,
        [dialogRef, onSave = std::move(onSave)](const std::optional<Faq>& saved) {
          if (onSave) onSave(saved);
          if (*dialogRef) (*dialogRef)->accept();
        });
    *dialogRef = FaqRegisterWidget::open(context->data(), holder);
  };
  deps.showFaq = [session, launcher, context](const Faq& faq) {
    if (!context || !*context) return;
    ShowFaqWidget::open(context->data(), faq, session.data(), launcher);
  };
  return deps;
}

FaqListScreen::FaqListScreen(AppScope& scope, QWidget* parent) : QWidget(parent) {
  auto context = std::make_shared<QPointer<QWidget>>(this);
  provider_ = new FaqListScreenProvider(faqListDepsFrom(scope, context));
  build(toolbarDepsFrom(scope));
}

FaqListScreen::FaqListScreen(FaqListScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  build(std::move(toolbar));
}

FaqListScreen::~FaqListScreen() {
  provider_->dispose();
}

void FaqListScreen::build(ToolbarDeps toolbarDeps) {
  setObjectName(QStringLiteral("faqListScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = QStringLiteral("Perguntas Frequentes");
  toolbar.deps = std::move(toolbarDeps);
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* centreBox = new QWidget(this);
  centreBox->setMaximumWidth(1100);
  auto* centre = new QVBoxLayout(centreBox);
  centre->setContentsMargins(16, 12, 16, 0);
  centre->setSpacing(10);
  FaqListScreenProvider* holder = provider_;
  searchState_ = new SearchBoxProvider(
      provider_->keyword(), [holder](const QString& text) { holder->search(text); }, false, nullptr,
      this);
  SearchBox::Options searchOptions;
  searchOptions.hint = QStringLiteral("Qual sua dúvida?");
  search_ = new SearchBox(searchState_, searchOptions, centreBox);
  search_->setObjectName(QStringLiteral("faqSearch"));
  centre->addWidget(search_);

  stack_ = new QStackedWidget(centreBox);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message =
      QStringLiteral("Não foi possível carregar as perguntas frequentes. Deseja tentar novamente?");
  errorOptions.buttonText = QStringLiteral("Tentar novamente");
  errorOptions.onPressed = [this] { provider_->retry(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("faqError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.message = QStringLiteral("Nenhuma pergunta frquente encontrada.");
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("faqEmpty"));
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("faqScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* listHolder = new QWidget;
  list_ = new QVBoxLayout(listHolder);
  list_->setContentsMargins(0, 0, 0, 90);
  list_->setSpacing(10);
  list_->addWidget(new AppDivider(listHolder));
  list_->addStretch(1);
  scroll_->setWidget(listHolder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll_);
  centre->addWidget(stack_, 1);
  auto* centring = new QHBoxLayout;
  centring->addWidget(centreBox);
  column->addLayout(centring, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);

  if (provider_->isStaff()) {
    add_ = payment_form::button(QStringLiteral("+"), payment_form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addFaq"));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() +
                        QStringLiteral("QPushButton{border-radius:28px;font-size:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->addFaq(); });
  }
  connect(provider_, &NotifierDefault::changed, this, &FaqListScreen::refresh);
  refresh();
}

QList<CardFaqList*> FaqListScreen::cards() const {
  return cards_;
}

void FaqListScreen::syncCards() {
  const QList<Faq>& items = provider_->items();
  int same = 0;
  while (same < cards_.size() && same < items.size() && cards_[same]->faq().id == items[same].id &&
         cards_[same]->faq().question == items[same].question &&
         cards_[same]->faq().answer == items[same].answer &&
         cards_[same]->faq().youtubeLink == items[same].youtubeLink) {
    ++same;
  }
  while (cards_.size() > same) {
    CardFaqList* card = cards_.takeLast();
    card->hide();
    card->deleteLater();
  }
  const bool staff = provider_->isStaff();
  for (int i = same; i < items.size(); ++i) {
    auto* card = new CardFaqList(items.at(i), staff);
    const qint64 id = items.at(i).id;
    const auto current = [this, id]() -> std::optional<Faq> {
      for (const Faq& faq : provider_->items())
        if (faq.id == id) return faq;
      return std::nullopt;
    };
    connect(card, &CardFaqList::showRequested, this, [this, current] {
      if (auto faq = current()) provider_->showFaq(*faq);
    });
    connect(card, &CardFaqList::editRequested, this, [this, current] {
      if (auto faq = current()) provider_->addFaq(*faq);
    });
    // Before the stretch at the end.
    list_->insertWidget(list_->count() - 1, card);
    cards_.append(card);
  }
}

void FaqListScreen::refresh() {
  const bool firstLoad = provider_->isLoading();
  // Hidden only until the first answer: a search keeps its box and focus.
  if (!firstLoad) searchShown_ = true;
  search_->setVisible(searchShown_);
  if (firstLoad) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (provider_->items().isEmpty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(scroll_);
  }
  syncCards();
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void FaqListScreen::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void FaqListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
