#pragma once
// The submenu editor: shows the links of a sub item, popup menu or
// drop-down menu in a real submenu window below a small captioned window,
// so links can be dragged into it while customizing. One per process; it
// goes when it is closed, when its links' owner goes, or when the
// customization dialog closes.
// Unit qvBarPopupMenuEd.

#include "platform/controls/form.h"
#include "platform/core/weak_ref.h"

class TqvBarItemLinks;
class TqvBarSubMenuControl;
struct MINMAXINFO;

class TqvBarSubMenuEditor : public TForm {
  DECLARE_CLASS(TqvBarSubMenuEditor, TForm)
public:
  explicit TqvBarSubMenuEditor(TComponent* AOwner);

  TqvBarItemLinks* Links() const { return FLinks; }
  // Another collection closes the former one's window; null frees the
  // editor.
  void SetLinks(TqvBarItemLinks* Value);
  // Opens the links' submenu window just below the editor, unless the
  // manager is dragging an item that may not go into them.
  void OpenSubMenu();
  // The submenu window the editor opened, while it lives.
  TqvBarSubMenuControl* SubMenu() const;
  // Frees the submenu window the editor opened.
  void CloseSubMenu();

protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void WMActivate(TMessage& Message) override;
  void DoClose(TCloseAction& Action) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void BeforeDestruction() override;

private:
  void FollowMove();
  void LimitSize(MINMAXINFO& Info) const;
  void NonClientPress(TMessage& Message);

  TqvBarItemLinks* FLinks = nullptr;
  // The component owning the links, which tells the editor when it goes.
  TComponent* FLinksOwner = nullptr;
  TWeakRef<TqvBarSubMenuControl> FSubMenu;
  int FSubMenuWidth = 0;
};

// Opens the editor on Links (or points the open one at them), entering
// customizing mode.
void ShowSubMenuEditor(TqvBarItemLinks* Links);
// The open editor, or null.
TCustomForm* OpenSubMenuEditor();
// Opens the editor's submenu window (a drag passing over the editor).
void ActivateSubMenuEditor();
// Closes the open editor, if any.
void FreeSubMenuEditor();
// The open editor shows (never activated) or hides with the form being
// customized, by PosFlags of the form's WINDOWPOS.
void FollowWithSubMenuEditor(UINT PosFlags);
