// The new-order sound on a machine without any audio output: with every
// media backend Debian ships, the client plays on without the sound. It
// neither crashes nor stalls, and the audio plug-in says why once.
#include <gtest/gtest.h>

#include <cstring>

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct ProbeRun {
  bool finished{false};
  QProcess::ExitStatus status{QProcess::CrashExit};
  int exitCode{-1};
  QString out;
  QString err;
};

ProbeRun RunProbe(const QString& backend, const QString& runtimeDir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // No audio server: the socket named does not exist.
  env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtimeDir + "/no-pulse");
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
  env.insert(QStringLiteral("HOME"), runtimeDir);
  env.remove(QStringLiteral("QT_MEDIA_BACKEND"));
  if (!backend.isEmpty()) env.insert(QStringLiteral("QT_MEDIA_BACKEND"), backend);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(ZUNARO_AUDIO_PROBE), {});
  ProbeRun run;
  run.finished = process.waitForFinished(60000);
  if (!run.finished) process.kill();
  run.status = process.exitStatus();
  run.exitCode = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Every backend in Qt's multimedia plug-in folder, and the default choice.
QStringList Backends() {
  QStringList out{QString()};
  const QStringList files =
      QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia"))
          .entryList({QStringLiteral("lib*mediaplugin.so")});
  for (QString file : files) out << file.mid(3, file.size() - 3 - int(strlen("mediaplugin.so")));
  return out;
}

TEST(AudioWithoutDevice, EveryBackendStaysUpAndSaysOnceWhyTheSoundIsOff) {
  const QStringList backends = Backends();
  // gstreamer and ffmpeg are both in Debian's libqt6multimedia6.
  ASSERT_GE(backends.size(), 3) << backends.join(',').toStdString();
  for (const QString& backend : backends) {
    SCOPED_TRACE("QT_MEDIA_BACKEND=" + backend.toStdString());
    QTemporaryDir runtime;
    const ProbeRun run = RunProbe(backend, runtime.path());
    ASSERT_TRUE(run.finished) << "the client froze";
    ASSERT_EQ(run.status, QProcess::NormalExit) << "the client crashed:\n" << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    // Both new orders were answered: the first sound failed, the second was
    // skipped at once.
    EXPECT_EQ(run.out.count(QStringLiteral("Erro ao reproduzir som")), 2) << run.out.toStdString();
    const int at = run.out.indexOf(QStringLiteral("ALIVE "));
    ASSERT_GE(at, 0) << run.out.toStdString();
    const int longestStall = run.out.mid(at + 6).trimmed().toInt();
    EXPECT_LT(longestStall, 2000) << "the UI thread stalled";
    EXPECT_EQ(run.err.count(QStringLiteral("new-order sound off")), 1) << run.err.toStdString();
  }
}

}  // namespace
