#pragma once
// Image list references of the side bar and its store, kept with their
// change links.
// Unit qvsbar.

class TChangeLink;
class TComponent;
class TCustomImageList;

// Points Field at Value: Link listens to Value instead of the former list,
// and Listener hears when Value is freed. False when Value is Field already.
bool QvSbSetImageList(TCustomImageList*& Field, TCustomImageList* Value, TChangeLink* Link, TComponent* Listener);
