#pragma once
// Work that must wait until the message being handled has returned. A
// handler called from inside a window's own procedure (an edit's change
// notification, say) must not free that window under it; it posts the work
// instead, and the next loop that takes messages runs it, in the order
// posted. An exception goes to the application's handler.
//
//   void NameConfirmed(TObject*) {
//     PostDeferredCall([Window] { CloseIfStillOpen(Window); });
//   }

#include <functional>

void PostDeferredCall(std::function<void()> Work);
