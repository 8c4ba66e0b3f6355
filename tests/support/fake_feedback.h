#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroSignal>

#include <deque>
#include <optional>
#include <vector>

#include "feedback/feedback.h"

namespace testing_support {

// A Feedback that records every call and answers from pre-set answers. The
// maintenance notice and the cash-register prompt stay "open" while `hold`
// is set, until release() closes them, so tests can check that a second one
// is not asked for meanwhile.
class FakeFeedback : public zunaro::Feedback {
 public:
  struct Toast {
    QString message;
    zunaro::ToastOptions options;
  };
  struct Alert {
    QString message;
    zunaro::AlertOptions options;
  };
  struct SavedFile {
    QByteArray bytes;
    QString name;
  };
  struct Route {
    QString name;
    QVariant arguments;
    zunaro::RouteMode mode;
  };

  bool context{true};
  bool hold{false};
  std::deque<zunaro::AlertAnswer> alertAnswers;  // then Dismissed
  QVariant routeResult;
  bool restartAnswer{true};
  // Where saveFile "saves": a folder's path for each file (name as
  // proposed), or empty to answer as a cancelled dialog. Saved files are
  // recorded either way.
  QString saveFolder;

  std::vector<Toast> toasts;
  std::vector<Alert> alerts;
  std::vector<zunaro::Json> errorAlerts;  // the replies of alertErrors
  std::vector<Route> routes;
  std::vector<SavedFile> savedFiles;
  std::vector<zunaro::MaintenanceInfo> maintenanceNotices;
  std::vector<bool> cashPrompts;  // mayOpenTill of each
  int restarts{0};
  std::vector<int> exits;

  void toast(const QString& message, zunaro::ToastOptions options = {}) override {
    toasts.push_back({message, std::move(options)});
  }
  using zunaro::Feedback::toast;

  QCoro::Task<zunaro::AlertAnswer> alert(QString message,
                                         zunaro::AlertOptions options = {}) override {
    alerts.push_back({message, options});
    zunaro::AlertAnswer answer = zunaro::AlertAnswer::Dismissed;
    if (!alertAnswers.empty()) {
      answer = alertAnswers.front();
      alertAnswers.pop_front();
    }
    co_return answer;
  }

  QCoro::Task<zunaro::AlertAnswer> alertErrors(zunaro::Json reply) override {
    errorAlerts.push_back(std::move(reply));
    co_return zunaro::AlertAnswer::Dismissed;
  }

  QCoro::Task<std::optional<QString>> saveFile(zunaro::ReplyFile file, QString name) override {
    const QByteArray bytes = file.readAll();
    savedFiles.push_back({bytes, name});
    if (saveFolder.isEmpty()) co_return std::nullopt;
    QString fileName = name;
    fileName.replace(u'/', u'_').replace(u':', u'_').remove(u' ');
    const QString path = saveFolder + u'/' + fileName;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) co_return std::nullopt;
    co_return path;
  }

  QCoro::Task<QVariant> openRoute(QString name, QVariant arguments = {},
                                  zunaro::RouteMode mode = zunaro::RouteMode::push) override {
    routes.push_back({name, arguments, mode});
    co_return routeResult;
  }

  bool hasContext() const override { return context; }

  QCoro::Task<void> maintenanceNotice(zunaro::MaintenanceInfo notice) override {
    maintenanceNotices.push_back(std::move(notice));
    if (hold) co_await qCoro(&gate_, &QTimer::timeout);
  }

  QCoro::Task<void> cashRegisterPrompt(bool mayOpenTill) override {
    cashPrompts.push_back(mayOpenTill);
    if (hold) co_await qCoro(&gate_, &QTimer::timeout);
  }

  bool restartProcess() override {
    ++restarts;
    return restartAnswer;
  }
  void exitProcess(int code) override { exits.push_back(code); }

  // Closes every held notice and prompt.
  void release() {
    hold = false;
    gate_.setSingleShot(true);
    gate_.start(0);
  }

  QStringList toastTexts() const {
    QStringList texts;
    for (const Toast& t : toasts) texts << t.message;
    return texts;
  }

 private:
  // Its time-out is the release every held call awaits.
  QTimer gate_;
};

}  // namespace testing_support
