#include "external/signal_guard.h"

#include <cerrno>
#include <cstring>

#include "external/private_folder.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
// Conversions at once in one process (the tests run several) and their
// commands, of which a conversion runs up to kMostBatchesAtOnce at a time
// (formula_batch.cpp); one more is simply not guarded.
constexpr int kSlots = 8;
constexpr int kGroupSlots = 32;
constexpr size_t kPathRoom = 4096;

struct FolderSlot {
  volatile sig_atomic_t used;
  volatile sig_atomic_t keep;
  char path[kPathRoom];
};

// A signal handler reaches only what lies at namespace scope, so these are
// the one place where quillet keeps mutable state outside a conversion.  The
// normal code changes them with the three signals blocked.
FolderSlot g_folders[kSlots];
volatile sig_atomic_t g_groups[kGroupSlots];
int g_folder_count = 0;
struct sigaction g_saved[kSignalCount];
bool g_installed[kSignalCount];

void BlockSignals(sigset_t* saved) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kSignals) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, saved);
}

// Ends every running command's group and removes every folder, then lets the
// signal end quillet as it would have without the handler.
void OnEndingSignal(int sig) {
  for (volatile sig_atomic_t& group : g_groups) {
    if (group > 0) kill(-static_cast<pid_t>(group), SIGKILL);
  }
  for (FolderSlot& slot : g_folders) {
    if (slot.used && !slot.keep) RemoveFolderTree(slot.path);
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(sig, &plain, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

// A signal that quillet was started with ignored (nohup) stays ignored.
void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  for (int k = 0; k < kSignalCount; ++k) {
    g_installed[k] = false;
    if (sigaction(kSignals[k], nullptr, &g_saved[k]) != 0 || g_saved[k].sa_handler == SIG_IGN) continue;
    g_installed[k] = sigaction(kSignals[k], &action, nullptr) == 0;
  }
}

void RestoreHandlers() {
  for (int k = 0; k < kSignalCount; ++k) {
    if (g_installed[k]) sigaction(kSignals[k], &g_saved[k], nullptr);
    g_installed[k] = false;
  }
}

}  // namespace

DeferredSignals::DeferredSignals() { BlockSignals(&saved_); }

DeferredSignals::~DeferredSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

bool GuardFolder(const char* path, bool keep) {
  if (std::strlen(path) >= kPathRoom) return false;
  DeferredSignals deferred;
  for (FolderSlot& slot : g_folders) {
    if (slot.used) continue;
    std::strcpy(slot.path, path);
    slot.keep = keep;
    slot.used = 1;
    if (g_folder_count++ == 0) InstallHandlers();
    return true;
  }
  return false;
}

void UnguardFolder(const char* path) {
  DeferredSignals deferred;
  for (FolderSlot& slot : g_folders) {
    if (!slot.used || std::strcmp(slot.path, path) != 0) continue;
    slot.used = 0;
    if (--g_folder_count == 0) RestoreHandlers();
    return;
  }
}

void GuardProcessGroup(pid_t group) {
  DeferredSignals deferred;
  for (volatile sig_atomic_t& slot : g_groups) {
    if (slot == 0) {
      slot = group;
      return;
    }
  }
}

void UnguardProcessGroup(pid_t group) {
  DeferredSignals deferred;
  for (volatile sig_atomic_t& slot : g_groups) {
    if (slot == group) slot = 0;
  }
}
