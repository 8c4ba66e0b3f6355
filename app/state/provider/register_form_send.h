#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <initializer_list>
#include <optional>

#include "service/api/api_reply.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;
class NotifierDefault;

// What a register form's request came back with.
struct RegisterFormReply {
  // The holder went away meanwhile: nothing more is done.
  bool gone{false};
  bool saved{false};
  // A new record whose reply was lost (cut, timed out, unreadable): the
  // server may hold it. The user has been told so; the caller goes on as
  // after a success without the stored map (the form closes and the list is
  // read again), so a second press cannot store it twice.
  bool mayBeSaved{false};
};

// Whether the request stores a new record or changes one already stored.
enum class RegisterFormRequest { change, create };

// How a refusal that nobody handled (and that was not a cancel) is shown.
using ShowRegisterRefusal = std::function<void(Feedback& feedback, const ApiReply<Json>& reply)>;

// Sends a register form's request through `send`; a success whose reply holds
// the stored record's map hands it to `keep` first. A refusal is shown by
// `showRefusal` (default: the reply's errors list, or its message); a thrown
// error (no Api among them, a map that does not read) is a toast and no
// success. A create whose reply was lost is never sent again by itself: it
// answers `mayBeSaved` with a warning. The holder stays busy throughout; the
// caller ends it.
[[nodiscard]] QCoro::Task<RegisterFormReply> sendRegisterForm(
    NotifierDefault* holder, Feedback* feedback, Api* api, RegisterFormRequest request,
    std::function<QCoro::Task<ApiReply<Json>>(Api& api)> send,
    std::function<void(const Json& record)> keep, ShowRegisterRefusal showRefusal = {});

// Whether a create that failed may have stored its record all the same: its
// reply was lost, cut, timed out or unreadable (a client-error refusal stored
// nothing). Such a create is never sent again by itself.
bool createMayBeStored(const ApiError& error);
// Tells the user, once, that the record may be stored and the list was read
// again (nothing when the failure was already shown).
void warnCreateMayBeStored(Feedback* feedback, const ApiError& error);

// A check that failed: the field shows `message` and takes the focus, and
// the form stops being busy.
void refuseRegisterField(NotifierDefault& holder, OptionalErrorField& field, QString message);

// A field the form needs, checked in the form's order.
struct RequiredField {
  bool missing{false};
  OptionalErrorField* field{};
  // A translation key.
  const char* message{};
};
// Every missing field shows its error, the others lose theirs; the first
// missing one is refused as refuseRegisterField does (it takes the focus).
// Answers whether one was missing.
bool refuseMissing(NotifierDefault& holder, std::initializer_list<RequiredField> fields);

}  // namespace zunaro
