#pragma once
// Assigning an action to a client (control, menu item, bar item) that follows
// it through a link the client owns. One routine, so that every kind of client
// takes the action's values, hears its changes and forgets it when it is freed
// in the same way.

#include "platform/core/actions.h"
#include "platform/core/object.h"

// Points Link at Value, making the link with CreateLink on first use and
// freeing it for a null Value. ActionChange copies the action's values into
// the client; while Value is still being read it is asked to fill only the
// values still at their defaults. Afterwards every change of the action
// reaches ActionChange in full, and the client is told when Value is freed.
template <class TClient, class TLink>
void AssignAction(TClient* Client, TOwned<TLink>& Link, TBasicAction* Value, TLink* (TClient::*CreateLink)(),
                  void (TClient::*ActionChange)(TObject* Sender, bool CheckDefaults)) {
  if (!Value) {
    Link.reset();
    return;
  }
  if (!Link) Link.reset((Client->*CreateLink)());
  Link->SetAction(Value);
  Link->OnChange = [Client, &Link, ActionChange](TObject* Sender) {
    if (Link && Sender == Link->Action()) (Client->*ActionChange)(Sender, false);
  };
  (Client->*ActionChange)(Value, Value->ComponentState().Contains(csLoading));
  Value->FreeNotification(Client);
}
