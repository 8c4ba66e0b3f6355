/*
 * Holds an employee form from prefill to reply. Construction settles which types can be chosen,
 * then copies in a given employee; choosing a type builds or drops the waiter's checklist, whose
 * callback fills permissions_. save() checks the fields, turns them and permissions_ into one JSON
 * body, and sends it through UserService. The outcome reaches the user through Feedback and the
 * owner through onSave_. Because the form can go away while the reply is awaited, save() looks at
 * a QPointer to itself before touching members again.
 */
#include "provider/register_employee_screen_provider.h"

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/register_form_send.h"
#include "provider/user_permissions_register_list_widget_provider.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/validations.h"

namespace zunaro {
namespace {

// The user the reply's `data` stands for, when it is one.
std::optional<User> savedEmployeeOf(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  User user = User::fromMap(data);
  // A map that yields an id of 0 or less counts as no record, so onSave_ gets nullopt just as it
  // does for a reply that is not an object.
  if (user.id <= 0) return std::nullopt;
  return user;
}

}  // namespace

RegisterEmployeeScreenProvider::RegisterEmployeeScreenProvider(Api* api, Feedback* feedback,
                                                               AuthProvider* auth,
                                                               std::optional<User> employee,
                                                               OnSave onSave, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      auth_(auth),
      employee_(std::move(employee)),
      onSave_(std::move(onSave)) {
  // Only those who may create admins are offered the type.
  if (auth_ && auth_->hasAdminPermission()) {
    typeChoices_.append({Translations::tr("administrador"), QStringLiteral("admin")});
  }
  typeChoices_.append({Translations::tr("garcom"), QStringLiteral("waiter")});
  // Has to follow the filling of typeChoices_, because init() looks the employee's type up there.
  init();
}

RegisterEmployeeScreenProvider::~RegisterEmployeeScreenProvider() {
  // Does nothing after dispose(), which has already left checklist_ null.
  dropChecklist();
}

void RegisterEmployeeScreenProvider::dispose() {
  dropChecklist();
  NotifierDefault::dispose();
}

void RegisterEmployeeScreenProvider::init() {
  if (!employee_) return;
  name_.setText(employee_->name);
  email_.setText(employee_->email);
  const QString type = employee_->type;
  // Fallback for a type that is not on offer. An "admin" opened by someone without admin
  // permission matches no choice, so chosenType_ stays {"", "admin"} and save() sends the type
  // back unchanged.
  chosenType_ = EmployeeTypeChoice{QString(), type};
  for (const EmployeeTypeChoice& choice : typeChoices_) {
    if (choice.value == type) chosenType_ = choice;
  }
  if (type == QLatin1String("waiter")) buildChecklist();
}

bool RegisterEmployeeScreenProvider::showsPassword() const {
  return isNew() || (auth_ && auth_->hasAdminPermission({}, true));
}

void RegisterEmployeeScreenProvider::setPassword(QString text) {
  typedPassword_ = text;
  password_.setText(text);
  notifyListeners();
}

void RegisterEmployeeScreenProvider::chooseType(const EmployeeTypeChoice& choice) {
  const bool wasWaiter = chosenType_ && chosenType_->value == QLatin1String("waiter");
  chosenType_ = choice;
  const bool isWaiter = choice.value == QLatin1String("waiter");
  // Choosing "waiter" again keeps the current checklist and what was ticked in it; only a move
  // from another type, or from none, builds a fresh one.
  if (isWaiter && !wasWaiter) buildChecklist();
  if (!isWaiter) dropChecklist();
  notifyListeners();
}

void RegisterEmployeeScreenProvider::buildChecklist() {
  dropChecklist();
  QPointer<RegisterEmployeeScreenProvider> self(this);
  // A fresh checklist loads again; until it has, nothing is sent.
  permissions_.reset();
  // permissions_ is cleared before this line, so aliases handed over as early as the constructor
  // would be kept. The callback goes through the QPointer and writes nothing once the form is
  // gone.
  checklist_ = new UserPermissionsRegisterListWidgetProvider(
      api_, feedback(),
      [self](std::optional<QStringList> aliases) {
        if (self) self->permissions_ = std::move(aliases);
      },
      employee_, this);
}

void RegisterEmployeeScreenProvider::dropChecklist() {
  if (checklist_ == nullptr) return;
  UserPermissionsRegisterListWidgetProvider* old = checklist_;
  // Cleared before the old checklist is disposed, so code that runs during its dispose() finds no
  // checklist here. deleteLater() then lets calls still running inside it finish, and permissions_
  // is reset last to discard anything handed over on the way.
  checklist_ = nullptr;
  old->dispose();
  old->deleteLater();
  permissions_.reset();
}

void RegisterEmployeeScreenProvider::showTypeHelp() {
  Feedback* out = feedback();
  if (out == nullptr) return;
  AlertOptions options;
  options.title = Translations::tr("tipo_de_acesso");
  options.textAlign = Qt::AlignLeft;
  options.ownText = true;
  fireAndForget(out->alert(Translations::tr("descricao_tipos_de_funcionario"), options));
}

void RegisterEmployeeScreenProvider::stopLoading() {
  setIsLoading(false);
}

QCoro::Task<void> RegisterEmployeeScreenProvider::save() {
  // A second press while a request is running ends here, so one form does not send twice at once.
  if (isLoading()) co_return;
  setIsLoading(true);
  JsonObject body;

  const QString name = name_.text().trimmed();
  const QString email = email_.text().trimmed();
  const QString password = password_.text().trimmed();
  // A new employee's password is checked even when empty. For an existing one an empty field means
  // "leave it as it is": no check, and no "password" key in the body.
  const bool checkPassword = isNew() || (showsPassword() && !password.isEmpty());
  // The type is said with the fields' errors: one press shows them all.
  const bool typeMissing = !chosenType_ || chosenType_->value.isEmpty();
  if (typeMissing) {
    typeError_ = Translations::tr("selecione_um_tipo");
  } else {
    typeError_.reset();
  }
  // A password left out is not checked, and loses its error.
  if (!passesInOrder<std::optional<QString>>({
          {Validations::isValidName(name), nameError_, Translations::tr("informe_um_nome_valido"),
           nameFocus_},
          {Validations::isValidMail(email), emailError_,
           Translations::tr("informe_um_email_valido"), emailFocus_},
          {!checkPassword || Validations::isValidPassword(password), passwordError_,
           Translations::tr("informe_uma_senha_valida"), passwordFocus_},
      }) ||
      typeMissing) {
    // passesInOrder stands left of the ||, so it runs even when the type is missing. Either
    // failure has to end the busy state here, or the guard at the top would block the next press.
    stopLoading();
    co_return;
  }
  body["name"] = name.toStdString();
  body["email"] = email.toStdString();
  if (!isNew()) body["id"] = employee_->id;
  if (checkPassword) {
    if (isNew()) {
      // A new employee's password comes before the type; a changed one's
      // after the id.
      JsonObject ordered;
      ordered["name"] = body["name"];
      ordered["email"] = body["email"];
      ordered["password"] = password.toStdString();
      // Up to here a new employee's body holds just name and email, so replacing it loses nothing.
      body = std::move(ordered);
    } else {
      body["password"] = password.toStdString();
    }
  }

  body["type"] = chosenType_->value.toStdString();
  body["status"] = 1;

  // Without permissions_ the key is left out and no grants are stated. With an empty list, a
  // changed waiter sends "permissions": [] while a new one sends no key.
  if (chosenType_->value == QLatin1String("waiter") && permissions_) {
    // A changed waiter's grants go whole (an empty list revokes them all);
    // a new waiter's only when there is one.
    if (!isNew() || !permissions_->isEmpty()) {
      JsonArray aliases;
      for (const QString& alias : *permissions_) aliases.emplace_back(alias.toStdString());
      body["permissions"] = std::move(aliases);
    }
  }

  QPointer<RegisterEmployeeScreenProvider> self(this);
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = UserService::saveEmployee(*api_, Json(std::move(body)));
    const ApiReply<Json> reply = co_await std::move(sent);
    // Checked before any member is used: the object may have been destroyed or disposed during the
    // await.
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      Feedback* out = feedback();
      // The callback and the Feedback pointer are taken into locals first, since the callback may
      // close the form and destroy this object; the toast after it then reads no member.
      OnSave done = onSave_;
      if (done) done(savedEmployeeOf(reply.value()));
      if (out) out->toast(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
    } else if (isNew() && createMayBeStored(reply.error())) {
      // The new employee may be stored: the form closes as after a success
      // without the record, and the list reads itself again.
      warnCreateMayBeStored(feedback(), reply.error());
      OnSave done = onSave_;
      if (done) done(std::nullopt);
    } else if (!reply.error().handled && reply.error().kind != ApiErrorKind::Cancelled) {
      if (Feedback* out = feedback()) fireAndForget(out->alertErrors(refusalBody(reply.error())));
    }
  } catch (const std::exception& error) {
    if (self) {
      if (Feedback* out = feedback()) {
        out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
      }
    }
  }
  // Reached after success, refusal and exception alike. self is tested again because onSave_ may
  // have destroyed the form.
  if (self) stopLoading();
}

}  // namespace zunaro
