#include "platform/controls/deferred_call.h"

#include <memory>
#include <utility>

#include "platform/controls/utility_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"

namespace {
constexpr UINT WM_RUNDEFERRED = WM_USER + 1;
}

// Each call has a hidden window of its own that goes before the work runs,
// so the work may itself post or pump messages. A window system that goes
// first takes the window and the work with it.
void PostDeferredCall(std::function<void()> Work) {
  auto work = std::make_shared<std::function<void()>>(std::move(Work));
  auto window = std::make_shared<HWND>(nullptr);
  *window = AllocateHWnd([work, window](TMessage& Message) {
    if (Message.Msg != WM_RUNDEFERRED || !*window) return;
    DeallocateHWnd(std::exchange(*window, nullptr));
    (*work)();
  });
  PostMessage(*window, WM_RUNDEFERRED, 0, 0);
}
