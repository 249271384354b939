/*
 * Starts a program with posix_spawnp, with standard input from /dev/null, an empty signal mask,
 * default handling for the listed signals and a process group of its own. Each started child
 * shares one TState with a detached thread that waits for it. Running and Stop read Ended under
 * the same lock that the thread holds while setting it and reaping, so Stop only signals a pid
 * that has not been reaped. Both the object and the thread hold the state, so it lives until the
 * later of the two lets go.
 */
#include "platform/os/child_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

struct TChildProcess::TState {
  pid_t Pid = 0;
  std::mutex Lock;
  bool Ended = false;
};

namespace {

// Waits without reaping first, so that the id stays the child's until Ended
// is set under the lock that Stop takes before signalling.
void Reap(std::shared_ptr<TChildProcess::TState> state) {
  siginfo_t info{};
  // Only an interruption by a signal repeats the wait; any other failure also leaves the loop, and
  // Ended is set all the same.
  while (::waitid(P_PID, static_cast<id_t>(state->Pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  // Ended is set before the reaping waitpid, and both happen under the lock, so Stop never sees
  // Ended false after the pid has been freed.
  std::lock_guard guard(state->Lock);
  state->Ended = true;
  ::waitpid(state->Pid, nullptr, 0);
}

class TSpawnSetup {
public:
  // Standard input is always /dev/null; a quiet child also gets /dev/null as fd 1, and fd 2 is
  // made a copy of it.
  explicit TSpawnSetup(bool quiet) {
    ::posix_spawn_file_actions_init(&FActions);
    ::posix_spawn_file_actions_addopen(&FActions, 0, "/dev/null", O_RDONLY, 0);
    if (quiet) {
      ::posix_spawn_file_actions_addopen(&FActions, 1, "/dev/null", O_WRONLY, 0);
      ::posix_spawn_file_actions_adddup2(&FActions, 1, 2);
    }
    ::posix_spawnattr_init(&FAttributes);
    // The empty mask unblocks every signal in the child, and the listed signals go back to their
    // default action, so a signal the parent ignores (SIGPIPE, for instance) does not stay ignored
    // after exec.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, sig);
    ::posix_spawnattr_setsigmask(&FAttributes, &none);
    ::posix_spawnattr_setsigdefault(&FAttributes, &defaults);
    ::posix_spawnattr_setpgroup(&FAttributes, 0);
    ::posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  }
  ~TSpawnSetup() {
    ::posix_spawnattr_destroy(&FAttributes);
    ::posix_spawn_file_actions_destroy(&FActions);
  }
  // A copy would destroy the same attribute and action objects twice.
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;

  const posix_spawn_file_actions_t* Actions() const { return &FActions; }
  const posix_spawnattr_t* Attributes() const { return &FAttributes; }

private:
  posix_spawn_file_actions_t FActions;
  posix_spawnattr_t FAttributes;
};

}  // namespace

std::shared_ptr<TChildProcess> TChildProcess::Start(const std::vector<std::string>& Argv, bool Quiet) {
  // An empty argument list or an empty program name gives nullptr without spawning anything.
  if (Argv.empty() || Argv[0].empty()) return nullptr;
  std::vector<char*> args;
  // posix_spawnp takes non-const char pointers; these point into Argv, which lives until the call
  // returns.
  for (const auto& arg : Argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  TSpawnSetup setup(Quiet);
  auto state = std::make_shared<TState>();
  // A nonzero result means no child was started, so no reaping thread is made.
  if (::posix_spawnp(&state->Pid, args[0], setup.Actions(), setup.Attributes(), args.data(), environ) != 0)
    return nullptr;
  std::thread(Reap, state).detach();
  // The constructor is private, so make_shared cannot be used here.
  return std::shared_ptr<TChildProcess>(new TChildProcess(state));
}

bool TChildProcess::Running() const {
  std::lock_guard guard(FState->Lock);
  return !FState->Ended;
}

void TChildProcess::Stop() {
  std::lock_guard guard(FState->Lock);
  if (!FState->Ended) ::kill(FState->Pid, SIGTERM);
}
