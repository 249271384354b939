// The bar window base's drop shadow: it follows the window's place, size
// and visibility, and is made again when the system colours change.
// Unit qvBar.
#include "bars/windows/link_window.h"
#include "bars/manager/manager.h"
#include "bars/menus/menu_animation.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_record.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// A window that is opening with an animation casts no shadow until its end.
bool TCustomqvBarControl::ShadowVisible() const {
  HWND window = WindowHandle();
  return IsFlat() && !IsDockedBar() && window && IsWindowVisible(window) && AnimatedMenuWindow() != window;
}

void TCustomqvBarControl::UpdateShadow() {
  FShadow->Update();
  FShadow->SetVisible(ShadowVisible());
}

// Every message the base and its subclasses pass on ends here, so the
// shadow sees the window's changes whatever the subclass handled first.
void TCustomqvBarControl::Dispatch(TMessage& Message) {
  TWeakRef self(this);
  inherited::Dispatch(Message);
  if (!self) return;
  switch (Message.Msg) {
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = RecordOf<WM_WINDOWPOSCHANGED>(Message.LParam);
      const bool moved = (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
      if (moved || (pos->flags & SWP_SHOWWINDOW)) {
        TRect bounds;
        GetWindowRect(WindowHandle(), &bounds);
        FShadow->SetBounds(ParentRect(), bounds);
      }
      FShadow->SetVisible(ShadowVisible());
      return;
    }
    case WM_SYSCOLORCHANGE: UpdateShadow(); return;
    case WM_DESTROY: FShadow->SetVisible(false); return;
    default: return;
  }
}
