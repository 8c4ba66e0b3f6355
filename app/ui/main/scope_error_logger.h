#pragma once

namespace zunaro {

class ErrorLogger;

// The error logger of the current AppScope, for code that has not been handed
// its logger yet (holders get theirs through their constructors). Without a
// scope (code run before start-up or in a bare test) a console-only logger
// answers, so a failure path never crashes for want of a log.
ErrorLogger& errorLogger();

}  // namespace zunaro
