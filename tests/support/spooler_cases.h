/*
 * Tabulates RAW print jobs as data: a script that prepares a recording spooler, a job size, and
 * the result, error text and call log the job must leave. The script has to run before the job is
 * sent, since it arms the failures and write limits the job then meets. The expected texts fix the
 * other inputs too: the printer must be "Cozinha" and the document "Zunaro RAW", or no log
 * matches.
 */
#pragma once

// The order of the spooler calls for each way a RAW job can go, run over the
// recording back-end by the Linux tests and the Windows tests alike (plain
// C++: the Windows test build has neither Qt nor gtest).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/spooler.h"

namespace testing_support {

// In each case `error` is empty exactly when `ok` is true.
struct SpoolerCase {
  const char* name;
  std::function<void(platform::RecordingSpooler&)> script;
  // Must agree with the first Write entry in `calls`. Five bytes taken at most two at a time need
  // three writes: 5 offered, then 3, then 1.
  std::size_t size;  // bytes in the job: 0, 1, 2, …
  bool ok;
  std::string error;
  // Compared in order, so the place of LastError matters: the cause is read straight after the
  // failing call, before cleanup calls could replace it. No LastError follows a write that took 0
  // bytes or a failed EndPage.
  std::vector<std::string> calls;
};

inline const std::vector<SpoolerCase>& SpoolerSequenceCases() {
  using platform::RecordingSpooler;
  // Built once, on the first call; the returned reference stays valid until static objects are
  // destroyed at exit.
  static const std::vector<SpoolerCase> cases = {
      {"every call passes",
       [](RecordingSpooler&) {},
       5,
       true,
       "",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 5 took 5", "EndPage",
        "EndDocument", "Close"}},
      {"open fails: nothing else is called, not even close",
       [](RecordingSpooler& s) { s.FailAt("Open", 1, "1801"); },
       5,
       false,
       "Erro ao abrir impressora \"Cozinha\": 1801",
       {"Open Cozinha", "LastError 1801"}},
      {"start document fails: the printer is closed",
       [](RecordingSpooler& s) { s.FailAt("StartDocument"); },
       5,
       false,
       "Erro ao iniciar documento de impressão: 5",
       {"Open Cozinha", "StartDocument Zunaro RAW", "LastError 5", "Close"}},
      {"start page fails: the cause is read before the document ends",
       [](RecordingSpooler& s) { s.FailAt("StartPage", 1, "6"); },
       5,
       false,
       "Erro ao iniciar página de impressão: 6",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "LastError 6", "EndDocument",
        "Close"}},
      {"a failed write still ends the page and the document",
       [](RecordingSpooler& s) { s.FailAt("Write", 1, "1722"); },
       5,
       false,
       "Erro ao escrever dados na impressora: 1722",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 5 failed", "LastError 1722",
        "EndPage", "EndDocument", "Close"}},
      {"short writes go on with the rest",
       [](RecordingSpooler& s) { s.TakeAtMost(2); },
       5,
       true,
       "",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 5 took 2", "Write 3 took 2",
        "Write 1 took 1", "EndPage", "EndDocument", "Close"}},
      {"a failure after a short write fails the job",
       [](RecordingSpooler& s) {
         s.TakeAtMost(2);
         // The count is per call name and starts at 1: the first Write takes 2 of 5 bytes, the
         // second, offering the remaining 3, fails.
         s.FailAt("Write", 2, "1722");
       },
       5,
       false,
       "Erro ao escrever dados na impressora: 1722",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 5 took 2", "Write 3 failed",
        "LastError 1722", "EndPage", "EndDocument", "Close"}},
      {"a spooler taking nothing fails the job",
       [](RecordingSpooler& s) { s.TakeAtMost(0); },
       5,
       false,
       "Erro ao escrever dados na impressora: 0 de 5 bytes aceitos",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 5 took 0", "EndPage",
        "EndDocument", "Close"}},
      {"a failed end of page does not fail the job",
       [](RecordingSpooler& s) { s.FailAt("EndPage"); },
       1,
       true,
       "",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 1 took 1", "EndPage",
        "EndDocument", "Close"}},
      {"a document the spooler does not end fails the job",
       [](RecordingSpooler& s) { s.FailAt("EndDocument", 1, "ipp refused"); },
       1,
       false,
       "Erro ao finalizar documento de impressão: ipp refused",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "Write 1 took 1", "EndPage",
        "EndDocument", "LastError ipp refused", "Close"}},
      {"an empty document writes nothing",
       [](RecordingSpooler&) {},
       0,
       true,
       "",
       {"Open Cozinha", "StartDocument Zunaro RAW", "StartPage", "EndPage", "EndDocument",
        "Close"}},
  };
  return cases;
}

// Neighbouring bytes differ, so a repeated or skipped piece would show: size 5 gives 1B 1C 1D 1E
// 1F. The cast wraps to 0 at index 229; size 0 gives an empty job.
inline std::vector<std::uint8_t> SpoolerCaseBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(0x1B + i));
  return bytes;
}

}  // namespace testing_support
