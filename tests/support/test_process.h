#pragma once
// A process the tests and benchmarks start (the X server, a window manager,
// the program). It gets SIGTERM when the starting program dies first, so
// none outlives a killed test; the object ends (SIGTERM) and reaps it when
// it goes.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

class TTestProcess {
public:
  TTestProcess() = default;
  TTestProcess(const TTestProcess&) = delete;
  TTestProcess& operator=(const TTestProcess&) = delete;
  ~TTestProcess() { Stop(); }

  // The errors (stderr) of the processes started from now on go to Fd.
  void SendErrorsTo(int Fd) { FErrors = Fd; }

  // The running process's id, 0 when none runs.
  pid_t Pid() const { return FPid; }

  // Starts Argv[0], looked up on PATH, with the arguments that follow. A
  // quiet one writes to /dev/null; KeepOpen, unless -1, stays open in it.
  // False when no process could be made.
  bool Start(const std::vector<std::string>& Argv, bool Quiet = false, int KeepOpen = -1) {
    std::vector<char*> argv;
    for (const std::string& arg : Argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t parent = getpid();
    FPid = fork();
    if (FPid < 0) FPid = 0;
    if (FPid != 0) return FPid > 0;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    if (KeepOpen >= 0) fcntl(KeepOpen, F_SETFD, 0);
    if (Quiet) {
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    if (FErrors >= 0) dup2(FErrors, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  // The exit status once the process has ended by itself within Limit, else -1.
  int WaitForExit(std::chrono::milliseconds Limit) {
    auto deadline = std::chrono::steady_clock::now() + Limit;
    while (FPid > 0 && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(FPid, &status, WNOHANG) == FPid) {
        FPid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  // Sends Signal unless the process has ended, and reaps it; one still
  // running after a grace time (a server stuck in its shutdown) is killed,
  // so that a test never waits on it for ever.
  void Stop(int Signal = SIGTERM, std::chrono::milliseconds Grace = std::chrono::seconds(10)) {
    if (FPid <= 0) return;
    kill(FPid, Signal);
    WaitForExit(Grace);
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
    FPid = 0;
  }

private:
  pid_t FPid = 0;
  int FErrors = -1;
};
