#include "platform/win/cross_thread_posts.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

struct TInbox {
  std::mutex Lock;
  std::function<void()> Wake;  // empty while no window system is installed
  std::vector<MSG> Messages;
  std::atomic<bool> Pending{false};  // spares the user-interface thread the lock when empty
};

// Never destroyed: a thread may still post while the program exits.
TInbox& Inbox() {
  static TInbox& inbox = *new TInbox;
  return inbox;
}

}  // namespace

void OpenCrossThreadPosts(std::function<void()> Wake) {
  std::lock_guard guard(Inbox().Lock);
  Inbox().Wake = std::move(Wake);
  Inbox().Messages.clear();
}

void CloseCrossThreadPosts() {
  std::lock_guard guard(Inbox().Lock);
  Inbox().Wake = nullptr;
  Inbox().Messages.clear();
  Inbox().Pending = false;
}

bool PostFromOtherThread(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  TInbox& inbox = Inbox();
  std::lock_guard guard(inbox.Lock);
  if (!inbox.Wake) return false;
  inbox.Messages.push_back(MSG{Window, Message, WParam, LParam, 0, {}});
  inbox.Pending = true;
  inbox.Wake();
  return true;
}

std::vector<MSG> TakeCrossThreadPosts() {
  TInbox& inbox = Inbox();
  if (!inbox.Pending) return {};
  std::lock_guard guard(inbox.Lock);
  inbox.Pending = false;
  return std::exchange(inbox.Messages, {});
}
