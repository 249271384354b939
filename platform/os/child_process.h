#pragma once
// Programs started for the user (the document opener, the sound player):
// found on PATH and given their arguments as they are, never through a shell;
// the caller does not wait for them. A helper thread reaps each one when it
// ends, so no zombie is left and a process id is never reused while an
// object still refers to it.

#include <memory>
#include <string>
#include <vector>

class TChildProcess {
public:
  // Starts Argv[0] with the arguments that follow; nothing when it cannot be
  // started. A quiet child gets /dev/null for its output too. The child runs
  // in a process group of its own, so the terminal's signals do not reach it.
  static std::shared_ptr<TChildProcess> Start(const std::vector<std::string>& Argv, bool Quiet);

  bool Running() const;
  // Ends the child with SIGTERM unless it has ended already.
  void Stop();

  struct TState;

private:
  explicit TChildProcess(std::shared_ptr<TState> state) : FState(std::move(state)) {}
  std::shared_ptr<TState> FState;
};
