#pragma once

#include <string>

namespace platform {

// A temporary file that belongs to this process alone and goes with it,
// however it ends: on Linux a file with no name at all (O_TMPFILE, or a
// name removed the moment it is made); on Windows one the system deletes
// when its last handle closes. `fd` is a C runtime descriptor open for
// reading and writing; `path` names it for ReopenForReading only.
struct PrivateTempFile {
  int fd{-1};
  std::string path;
};

// Opens a private temporary file in `folder`; a name, while it needs one,
// starts with `prefix`. fd -1, with the reason in *error, when it cannot.
PrivateTempFile OpenPrivateTempFile(const std::string& folder, const std::string& prefix,
                                    std::string* error = nullptr);

// A second descriptor on the same file, read-only, with its own position
// (for a reader on another thread); -1 on failure.
int ReopenForReading(const PrivateTempFile& file);

// Removes the files of `folder` whose names start with `prefix` and that no
// running process holds: left by a run that was killed (or by a build that
// named its files). Files changed since this process started or in the last
// ten minutes are left alone, as are files another process has open (Linux:
// its descriptors; Windows: a file in use cannot be deleted). Answers how
// many were removed.
int SweepStaleTempFiles(const std::string& folder, const std::string& prefix);

}  // namespace platform
