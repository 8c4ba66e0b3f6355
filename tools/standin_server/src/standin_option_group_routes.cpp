// The option groups and their options: what the option group list, its
// form and the product form's picker call.
#include <QDateTime>
#include <QJsonValue>

#include <algorithm>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace option_group_routes {

// Makes a text comparable without case or accents: decomposing splits "ç" into "c" and a combining
// mark, which is dropped, so "Opção" becomes "opcao".
QString folded(const QString& text) {
  QString out;
  for (QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

// A whole number or null; anything else is refused.
bool readLimit(const QJsonObject& body, const QString& key, QJsonValue* out) {
  // Writes to `out` only when it returns true; a missing field and null both become null.
  const QJsonValue value = body.value(key);
  if (value.isUndefined() || value.isNull()) {
    *out = QJsonValue::Null;
    return true;
  }
  // toInteger gives 0 for a number with a fraction, so 2.5 is compared with 0 and refused, while
  // 2.0 passes as 2. Numbers sent as text and negative ones are refused too.
  if (!value.isDouble() || value.toDouble() != double(value.toInteger()) || value.toInteger() < 0) {
    return false;
  }
  *out = value.toInteger();
  return true;
}

// The option body written into `option`; the refusals.
QStringList applyOption(QJsonObject& option, const QJsonObject& body) {
  // Every field except the id is written on each call, so an update that leaves out extra_value or
  // a limit resets it to 0 or null. `option` is changed even when errors come back, so the caller
  // must drop it then.
  QStringList errors;
  const QString name = body.value("name"_L1).toString().trimmed();
  if (name.isEmpty()) errors.append(u"O nome da opção é obrigatório."_s);
  option.insert(u"name"_s, name);
  const QJsonValue extra = body.value("extra_value"_L1);
  // The field may be left out, but an explicit null is refused as not being a number.
  if (!extra.isUndefined() && !extra.isDouble()) {
    errors.append(u"O valor adicional deve ser um número."_s);
  }
  option.insert(u"extra_value"_s, extra.toDouble(0));
  for (const QString& key : {u"min_per_item"_s, u"max_per_item"_s}) {
    // Starts as null and stays so when readLimit refuses, so a bad value never reaches the row.
    QJsonValue limit;
    if (!readLimit(body, key, &limit)) errors.append(u"O campo %1 deve ser um inteiro."_s.arg(key));
    option.insert(key, limit);
  }
  return errors;
}

// The group body written into `group`; the refusals.
QStringList applyGroup(QJsonObject& group, const QJsonObject& body) {
  // Works like applyOption: it fills `group` whatever the outcome and reports all refusals. The
  // options are not read here, so an update of the group leaves them as they are.
  QStringList errors;
  const QString name = body.value("name"_L1).toString().trimmed();
  if (name.size() < 2) errors.append(u"O nome do grupo deve ter pelo menos 2 caracteres."_s);
  group.insert(u"name"_s, name);
  const QString kind = body.value("selection_type"_L1).toString();
  if (kind != u"single" && kind != u"multiple" && kind != u"quantity") {
    errors.append(u"Tipo de seleção inválido."_s);
  }
  group.insert(u"selection_type"_s, kind);
  // Must be sent as a real true or false; a missing field or 1/0 is refused.
  if (!body.value("is_required"_L1).isBool()) errors.append(u"O campo is_required é lógico."_s);
  group.insert(u"is_required"_s, body.value("is_required"_L1).toBool());
  for (const QString& key : {u"min_select"_s, u"max_select"_s}) {
    QJsonValue limit;
    if (!readLimit(body, key, &limit)) errors.append(u"O campo %1 deve ser um inteiro."_s.arg(key));
    group.insert(key, limit);
  }
  const QJsonValue min = group.value("min_select"_L1);
  const QJsonValue max = group.value("max_select"_L1);
  // Compared only when both are numbers: 3 and 2 is refused, while 3 with no maximum passes. A
  // limit refused above is null by now and so draws no second refusal.
  if (min.isDouble() && max.isDouble() && min.toInteger() > max.toInteger()) {
    errors.append(u"O mínimo não pode ser maior que o máximo."_s);
  }
  return errors;
}

}  // namespace option_group_routes

// Returns the id of the first new group; the others follow without gaps, so the caller can work
// out all of them. With a count of 0 it adds nothing and returns the id the next group will get.
qint64 StandinCatalog::generateOptionGroups(int count, int options) {
  const qint64 first = nextGroupId_;
  for (int i = 0; i < count; ++i) {
    const qint64 id = nextGroupId_++;
    QJsonArray rows;
    for (int o = 0; o < options; ++o) {
      // Option ids run on from group to group, which lets the option routes find an option by its
      // id alone. The extra values repeat as 0, 1.5, 3 and 4.5.
      rows.append(QJsonObject{{u"id"_s, nextOptionId_++},
                              {u"name"_s, u"Opção %1"_s.arg(o + 1)},
                              {u"extra_value"_s, (o % 4) * 1.5},
                              {u"min_per_item"_s, QJsonValue::Null},
                              {u"max_per_item"_s, QJsonValue::Null}});
    }
    // The name comes from the loop and the id from the counter: the fifth group (i = 4) is "Grupo
    // 0005", multiple (4 % 3 = 1) and required (4 is even), whatever its id.
    groups_.insert(QString::number(id),
                   QJsonObject{{u"id"_s, id},
                               {u"name"_s, u"Grupo %1"_s.arg(i + 1, 4, 10, QChar(u'0'))},
                               {u"order"_s, id},
                               {u"selection_type"_s, i % 3 == 0   ? u"single"_s
                                                     : i % 3 == 1 ? u"multiple"_s
                                                                  : u"quantity"_s},
                               {u"is_required"_s, i % 2 == 0},
                               {u"min_select"_s, QJsonValue::Null},
                               {u"max_select"_s, QJsonValue::Null},
                               {u"options"_s, rows}});
  }
  return first;
}

// Turns a list of links into the groups as they are now, so a later change of a group shows up.
// The order of the links and each link's own pivot are kept, and a link to a deleted group is left
// out.
QJsonArray StandinCatalog::currentGroups(const QJsonArray& linked) const {
  QJsonArray out;
  for (const QJsonValue& value : linked) {
    const QJsonObject link = value.toObject();
    QJsonObject group = knownGroup(link.value("id"_L1).toInteger());
    if (group.isEmpty()) continue;
    group.insert(u"pivot"_s, link.value("pivot"_L1));
    out.append(group);
  }
  return out;
}

// The handlers keep references to the catalog and the server, so both must outlive the routes.
// Reading needs a session; changing also needs the permission to manage the catalog.
void StandinCatalog::addOptionGroupRoutes(StandinServer& server) {
  using namespace option_group_routes;
  // 401 without a session; with `write`, 403 without the permission.
  auto guarded = [&server](bool write, auto handler) {
    return [&server, write, handler](const StandinRequest& r) {
      // Looked up on each request, so the sessions object may join the server after this call.
      // Without one, all requests are answered 401.
      auto* sessions = server.findChild<StandinSessions*>();
      if (!sessions || sessions->userFor(r) == 0) {
        return StandinReply::error(401, u"Unauthenticated."_s);
      }
      if (write && !mayManageCatalog(server, r)) {
        return StandinReply::error(403, u"Sem permissão"_s);
      }
      return handler(r);
    };
  };
  // Where the option of that id sits: the group's key and its index.
  auto findOption = [this](qint64 optionId, QString* groupKey) {
    // Goes through the groups until one has the option. The index holds only until that group's
    // options change; on -1 the key is left unset.
    for (auto it = groups_.constBegin(); it != groups_.constEnd(); ++it) {
      const QJsonArray options = it->toObject().value("options"_L1).toArray();
      for (qsizetype i = 0; i < options.size(); ++i) {
        if (options.at(i)[u"id"_s].toInteger() == optionId) {
          *groupKey = it.key();
          return int(i);
        }
      }
    }
    return -1;
  };

  server.route(
      "POST", u"product-option-groups/list"_s, guarded(false, [this](const StandinRequest& r) {
        const QJsonObject body = r.json().toObject();
        // Folded like the group names below, so "opcao" finds "Opção". A blank name lists all
        // groups.
        const QString name = folded(body.value("name"_L1).toString().trimmed());
        QList<QJsonObject> rows;
        for (const QJsonValue& value : groups_) {
          const QJsonObject group = value.toObject();
          if (!name.isEmpty() && !folded(group.value("name"_L1).toString()).contains(name)) {
            continue;
          }
          rows.append(group);
        }
        // The groups are keyed by id as text, so their own order is not the numeric one. Sorting
        // by the order field also keeps the pages steady between calls.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
          return a.value("order"_L1).toInteger() < b.value("order"_L1).toInteger();
        });
        QJsonArray all;
        for (const QJsonObject& row : rows) all.append(row);
        // Cut into pages after filtering, so the paging covers just the matching groups.
        return StandinReply::envelope(pagedData(all, PageRequest::fromBody(body)));
      }));

  server.route("GET", u"product-option-groups/{id}"_s,
               guarded(false, [this](const StandinRequest& r) {
                 const QJsonObject group = knownGroup(r.args.value(0).toLongLong());
                 if (group.isEmpty()) return StandinReply::error(404, u"Grupo não encontrado"_s);
                 return StandinReply::envelope(group);
               }));

  server.route("POST", u"product-option-groups"_s, guarded(true, [this](const StandinRequest& r) {
                 const QJsonObject body = r.json().toObject();
                 // The id is only looked at here; the counter moves on after all checks, so a
                 // refused request uses up no ids.
                 QJsonObject group{{u"id"_s, nextGroupId_}, {u"order"_s, nextGroupId_}};
                 QStringList errors = applyGroup(group, body);
                 QJsonArray options;
                 const QJsonValue list = body.value("options"_L1);
                 // toArray gives an empty list for anything else, so the loop below does nothing
                 // and this refusal stands. An empty array is accepted.
                 if (!list.isArray()) errors.append(u"O campo options deve ser uma lista."_s);
                 // A local counter for the same reason. With the next option id at 40, two options
                 // get 40 and 41, and 42 is stored back below once the group is accepted.
                 qint64 optionId = nextOptionId_;
                 for (const QJsonValue& entry : list.toArray()) {
                   QJsonObject option{{u"id"_s, optionId++}};
                   errors.append(applyOption(option, entry.toObject()));
                   options.append(option);
                 }
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 group.insert(u"options"_s, options);
                 // The increment yields the old value, so the key is the id already written into
                 // the group.
                 groups_.insert(QString::number(nextGroupId_++), group);
                 nextOptionId_ = optionId;
                 return StandinReply::envelope(group, 201, u"Grupo cadastrado"_s);
               }));

  server.route("PUT", u"product-option-groups/{id}"_s,
               guarded(true, [this](const StandinRequest& r) {
                 // Going through a number gives the id its plain form, so "007" finds the group
                 // stored as "7". Text that is no number becomes 0.
                 const QString key = QString::number(r.args.value(0).toLongLong());
                 if (!groups_.contains(key)) {
                   return StandinReply::error(404, u"Grupo não encontrado"_s);
                 }
                 // The copy keeps its id, order and options, as applyGroup writes none of them;
                 // options in the body are ignored.
                 QJsonObject group = groups_.value(key).toObject();
                 const QStringList errors = applyGroup(group, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 groups_.insert(key, group);
                 return StandinReply::envelope(group, 200, u"Grupo atualizado"_s);
               }));

  server.route("DELETE", u"product-option-groups/{id}"_s,
               guarded(true, [this](const StandinRequest& r) {
                 const QString key = QString::number(r.args.value(0).toLongLong());
                 if (!groups_.contains(key)) {
                   return StandinReply::error(404, u"Grupo não encontrado"_s);
                 }
                 // The options go with the group, as they are stored inside it. Links held by
                 // products are not touched; currentGroups leaves them out.
                 groups_.remove(key);
                 return StandinReply::envelope(QJsonValue(), 200, u"Grupo excluído"_s);
               }));

  server.route("POST", u"product-option-groups/{id}/options"_s,
               guarded(true, [this](const StandinRequest& r) {
                 const QString key = QString::number(r.args.value(0).toLongLong());
                 if (!groups_.contains(key)) {
                   return StandinReply::error(404, u"Grupo não encontrado"_s);
                 }
                 // The id is used up only after the checks, by the increment below.
                 QJsonObject option{{u"id"_s, nextOptionId_}};
                 const QStringList errors = applyOption(option, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 ++nextOptionId_;
                 // Options sit two levels deep and each level is a copy: the array goes back into
                 // the group and the group into groups_, or the new option would be lost.
                 QJsonObject group = groups_.value(key).toObject();
                 QJsonArray options = group.value("options"_L1).toArray();
                 options.append(option);
                 group.insert(u"options"_s, options);
                 groups_.insert(key, group);
                 return StandinReply::envelope(option, 201, u"Opção cadastrada"_s);
               }));

  server.route("PUT", u"product-option-groups/options/{id}"_s,
               guarded(true, [this, findOption](const StandinRequest& r) {
                 QString key;
                 // The path has just the option's id, so findOption supplies both the group's key
                 // and the position.
                 const int at = findOption(r.args.value(0).toLongLong(), &key);
                 if (at < 0) return StandinReply::error(404, u"Opção não encontrada"_s);
                 QJsonObject group = groups_.value(key).toObject();
                 QJsonArray options = group.value("options"_L1).toArray();
                 QJsonObject option = options.at(at).toObject();
                 const QStringList errors = applyOption(option, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 // Put back at the same index, so the option keeps its place in the group, and its
                 // id, which applyOption does not write.
                 options[at] = option;
                 group.insert(u"options"_s, options);
                 groups_.insert(key, group);
                 return StandinReply::envelope(option, 200, u"Opção atualizada"_s);
               }));

  server.route("DELETE", u"product-option-groups/options/{id}"_s,
               guarded(true, [this, findOption](const StandinRequest& r) {
                 QString key;
                 const int at = findOption(r.args.value(0).toLongLong(), &key);
                 if (at < 0) return StandinReply::error(404, u"Opção não encontrada"_s);
                 QJsonObject group = groups_.value(key).toObject();
                 QJsonArray options = group.value("options"_L1).toArray();
                 // The remaining options keep their order and ids. The group stays even when its
                 // last option goes, with an empty list.
                 options.removeAt(at);
                 group.insert(u"options"_s, options);
                 groups_.insert(key, group);
                 return StandinReply::envelope(QJsonValue(), 200, u"Opção excluída"_s);
               }));
}

}  // namespace standin
