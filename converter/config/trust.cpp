/*
 * Decides whether the commands named in config.cfg may be run, from the file's owner, its write
 * permissions and its identity. `TrustedConfigProblem` joins these checks into one message;
 * `ConfigTrusted` reduces it to a yes or no, and `RequireTrustedConfig` ends the run with it. They
 * rely on `q.config.source`, which must be filled when config.cfg is read.
 */
#include "config/trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console_text.h"
#include "conversion.h"
#include "core/messages.h"
#include "core/text.h"

namespace {

std::string WritersProblem(mode_t mode) {
  const bool group = (mode & S_IWGRP) != 0;
  const bool others = (mode & S_IWOTH) != 0;
  if (group && others) return "it is writable by its group and by others";
  if (group) return "it is writable by its group";
  if (others) return "it is writable by others";
  return "";
}

// The file at `path` must still be the one the commands were read from: a
// file put in its place since then proves nothing about them.
bool IsTheFileRead(const std::string& path, const std::optional<FileIdentity>& read) {
  const std::optional<FileIdentity> now = IdentityOfPath(path);
  // Inode numbers are unique only within a device, so both must match; an identity missing on
  // either side counts as a mismatch.
  return now && read && now->device == read->device && now->inode == read->inode;
}

}  // namespace

std::string ConfigTrustProblem(const std::string& path, uid_t user) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return StrFormat("it cannot be looked at (%s)", std::strerror(errno));
  }
  if (info.st_uid != user && info.st_uid != 0) {
    return StrFormat("it belongs to user %ld, not to you (user %ld) or root",
                     static_cast<long>(info.st_uid), static_cast<long>(user));
  }
  // Mode 0644 gives an empty text here, 0664 the message about the group.
  return WritersProblem(info.st_mode);
}

std::string TrustedConfigProblem(Conversion& q) {
  if (q.config.trusted) return "";
  const CfgSource& source = q.config.source;
  std::string problem = ConfigTrustProblem(source.path, geteuid());
  if (problem.empty() && !IsTheFileRead(source.path, source.identity)) {
    problem = "it was replaced after it was read";
  }
  if (!problem.empty()) {
    return StrFormat("The commands of %s are not run: %s", EscapeControlBytes(source.path).c_str(),
                     problem.c_str());
  }
  // Only a pass is remembered; after a refusal the next call looks at the file again.
  q.config.trusted = true;
  return "";
}

bool ConfigTrusted(Conversion& q) { return TrustedConfigProblem(q).empty(); }

void RequireTrustedConfig(Conversion& q) {
  const std::string problem = TrustedConfigProblem(q);
  if (!problem.empty()) error(q, problem);
}
