#pragma once

namespace zunaro {

class AppScope;
class Feedback;
class ProcessControl;

// The one place where the services and global holders are built, in the
// order start-up registers them, each given what it uses. What the scope
// already holds (a fake a test put there) is kept and handed on.

// The error log, the preferences store, the REST client, the shared token
// refresh, the session (AuthProvider unless an AuthSession is in place) and
// the authentication interceptor, which gets the session and the feedback.
void buildSession(AppScope& scope, Feedback& feedback);

// The global holders after the session: how UpdateProvider and
// ThemeProvider (following sign-ins) are made on first read, and the
// automatic printing, made at once. buildSession first.
void buildGlobalHolders(AppScope& scope, Feedback& feedback, ProcessControl& process);

}  // namespace zunaro
