#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

#include "utils/json.h"

namespace zunaro {

// Values the user typed into secret fields (a gateway key, a wallet id, a
// password), held while the request that carries them runs. The error log
// masks each of them wherever it appears in an entry, whatever key or text
// carries it: a server that quotes the key it was just sent in a 500
// message cannot put it in the log. Key-based redaction alone misses those.
class HeldSecrets {
 public:
  // Releases its values when destroyed; outliving the registry is harmless.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

   private:
    friend class HeldSecrets;
    struct State;
    Hold(std::weak_ptr<State> state, quint64 id) : state_(std::move(state)), id_(id) {}
    void release();
    std::weak_ptr<State> state_;
    quint64 id_{0};
  };

  HeldSecrets();

  // Holds the non-empty values until the hold ends.
  [[nodiscard]] Hold hold(const QStringList& values);
  // The text with every form of every held value (as typed, JSON-escaped
  // the ways servers and this client write it, percent-encoded) replaced by
  // "***".
  QString mask(const QString& text) const;
  bool isEmpty() const;

 private:
  std::shared_ptr<Hold::State> state_;
};

// The values every error log masks: the REST client holds a request's here
// for as long as it runs. One for the process, like the secret key words of
// the redaction: an entry is masked whichever logger writes it.
HeldSecrets& heldSecretsForLogs();

// The texts under secret keys (isSecretKey), at any depth of a request body:
// what the user typed into its secret fields.
QStringList secretValuesIn(const Json& body);

}  // namespace zunaro
