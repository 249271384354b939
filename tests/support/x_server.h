#pragma once
// An Xvfb server on a display it picks itself (-displayfd), so programs run
// side by side without seeing each other's windows. It never resets
// (-noreset): a client connecting as the last one leaves would otherwise be
// cut off.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "tests/support/test_process.h"

class TXServer {
public:
  // The display's name (":N"), empty when the server did not start.
  std::string Start() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return {};
    bool started = FProcess.Start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp", "-noreset"},
                                  true, ready[1]);
    close(ready[1]);
    std::string display = started ? ReadDisplayNumber(ready[0]) : std::string();
    close(ready[0]);
    return display.empty() ? display : ":" + display;
  }
  // Ends the server (SIGTERM, as at shutdown) and reaps it.
  void Stop() { FProcess.Stop(); }

private:
  // A server that has not answered in this time is not starting.
  static constexpr int StartLimitMs = 120000;

  // The number the server writes once it accepts connections, or nothing.
  static std::string ReadDisplayNumber(int Fd) {
    std::string number;
    pollfd readable{Fd, POLLIN, 0};
    char c;
    while (poll(&readable, 1, StartLimitMs) == 1 && read(Fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
  }

  TTestProcess FProcess;
};
