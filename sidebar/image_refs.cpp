// Unit qvsbar.
#include "sidebar/image_refs.h"

#include "platform/gfx/image_list.h"

// Unregisters Link from the former list before switching, so it listens to one list at most. A
// null Value only detaches.
bool QvSbSetImageList(TCustomImageList*& Field, TCustomImageList* Value, TChangeLink* Link, TComponent* Listener) {
  if (Value == Field) return false;
  if (Field) Field->UnRegisterChanges(Link);
  Field = Value;
  if (Value) {
    Value->RegisterChanges(Link);
    Value->FreeNotification(Listener);
  }
  return true;
}
