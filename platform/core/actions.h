#pragma once
// Actions: commands shared by several clients (menu items, buttons, bar
// items). A client holds an action link; the action tells every registered
// link of each property change through the link's virtual setters, and the
// client's link subclass decides, with its Is...Linked tests, whether the
// client follows. When an action is freed its links are detached (their
// Action becomes null) before its free notifications go out.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/events.h"

class TBasicAction;
class TActionList;

using TShortCut = uint16_t;
// Asks the handler for the hint to show; CanShow false hides it.
using THintEvent = TEvent<void(std::string& HintStr, bool& CanShow)>;
// Handled true stops the search for someone to execute or update the action.
using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

class TBasicActionLink : public TObject {
  DECLARE_CLASS(TBasicActionLink, TObject)
public:
  ~TBasicActionLink() override;

  TBasicAction* Action() const { return FAction; }
  virtual void SetAction(TBasicAction* Value);
  // Run or update the action; false without an action or when nobody handled it.
  virtual bool Execute();
  virtual bool Update();
  virtual bool IsOnExecuteLinked() const { return true; }

  // Fired, with the action as Sender, whenever the action changes.
  TNotifyEvent OnChange;

protected:
  virtual void Change();
  virtual void SetOnExecute(const TNotifyEvent& Value) {}

private:
  friend class TBasicAction;

  TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
  DECLARE_CLASS(TBasicAction, TComponent)
public:
  explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}
  ~TBasicAction() override;

  // Fire OnExecute / OnUpdate; true when they are assigned.
  virtual bool Execute();
  virtual bool Update();
  // Target actions: whether the action acts on Target, and the acting.
  virtual bool HandlesTarget(TObject* Target) { return false; }
  virtual void ExecuteTarget(TObject* Target) {}
  virtual void UpdateTarget(TObject* Target) {}

  void RegisterChanges(TBasicActionLink* Value);
  void UnRegisterChanges(TBasicActionLink* Value);

  // OnExecute has a setter because the links pass it on to their clients.
  const TNotifyEvent& OnExecute() const { return FOnExecute; }
  virtual void SetOnExecute(const TNotifyEvent& Value);
  TNotifyEvent OnUpdate;

protected:
  // Tells every link the action changed.
  virtual void Change();
  const std::vector<TBasicActionLink*>& Clients() const { return FClients; }

private:
  std::vector<TBasicActionLink*> FClients;
  TNotifyEvent FOnExecute;
};

// An action that may belong to an action list, which then sees it executed
// and updated first.
class TContainedAction : public TBasicAction {
  DECLARE_CLASS(TContainedAction, TBasicAction)
public:
  explicit TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}
  ~TContainedAction() override;

  // Asks the action list, the application, OnExecute / OnUpdate, then the
  // application's targets, until one handles it.
  bool Execute() override;
  bool Update() override;

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);
  const std::string& Category() const { return FCategory; }
  void SetCategory(const std::string& Value);

  // Stored inside its action list, which the form reader passes to
  // SetParentComponent.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

private:
  friend class TActionList;

  std::string FCategory;
  TActionList* FActionList = nullptr;
};

class TCustomAction : public TContainedAction {
  DECLARE_CLASS(TCustomAction, TContainedAction)
public:
  explicit TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

  // Updates first, and runs only while enabled.
  bool Execute() override;
  // Whether to show the hint; OnHint may change HintStr or refuse.
  virtual bool DoHint(std::string& HintStr);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  THintEvent OnHint;

protected:
  // Into another custom action: every property and event.
  void AssignTo(TPersistent* Dest) override;

private:
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  int FHelpContext = 0;
  std::string FHint;
  int FImageIndex = -1;
  TShortCut FShortCut = 0;
  bool FVisible = true;
};

class TAction : public TCustomAction {
  DECLARE_CLASS(TAction, TCustomAction)
public:
  explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

// The link of a client that follows a custom action's properties. The base
// tests answer whether the action is a custom action; a client's subclass
// adds its own conditions and overrides the setters to change the client.
class TActionLink : public TBasicActionLink {
  DECLARE_CLASS(TActionLink, TBasicActionLink)
public:
  virtual bool IsCaptionLinked() const;
  virtual bool IsCheckedLinked() const;
  virtual bool IsEnabledLinked() const;
  virtual bool IsHelpContextLinked() const;
  virtual bool IsHintLinked() const;
  virtual bool IsImageIndexLinked() const;
  virtual bool IsShortCutLinked() const;
  virtual bool IsVisibleLinked() const;

protected:
  // The action as a custom action, or null (no action, or another kind).
  TCustomAction* CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
  // Called with the new value before the action stores it, so a test may
  // still compare the client with the action's old value.
  virtual void SetCaption(const std::string& Value) {}
  virtual void SetChecked(bool Value) {}
  virtual void SetEnabled(bool Value) {}
  virtual void SetHelpContext(int Value) {}
  virtual void SetHint(const std::string& Value) {}
  virtual void SetImageIndex(int Value) {}
  virtual void SetShortCut(TShortCut Value) {}
  virtual void SetVisible(bool Value) {}

private:
  friend class TCustomAction;
};

class TActionList : public TComponent {
  DECLARE_CLASS(TActionList, TComponent)
public:
  explicit TActionList(TComponent* AOwner) : TComponent(AOwner) {}
  // Frees the actions still in the list.
  ~TActionList() override;

  int ActionCount() const { return int(FActions.size()); }
  // Raises EListError for a bad index.
  TContainedAction* Actions(int Index) const;
  // Fire OnExecute / OnUpdate; answer Handled.
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

  // The actions owned by Root, for the form writer.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TActionEvent OnExecute;
  TActionEvent OnUpdate;

private:
  friend class TContainedAction;

  void AddAction(TContainedAction* Action);
  void RemoveAction(TContainedAction* Action);

  std::vector<TContainedAction*> FActions;
};

// The application's part in executing and updating a contained action, a
// service (core_services.h) the controls layer provides; a null handler
// answers "not handled".
// Execute and Update (the application's own events) are asked after the
// action list and before the action's OnExecute / OnUpdate; ExecuteTarget and
// UpdateTarget (the active form's controls as targets) after them.
using TActionHandler = bool (*)(TBasicAction* Action);
struct TApplicationActionHandlers {
  TActionHandler Execute = nullptr;
  TActionHandler Update = nullptr;
  TActionHandler ExecuteTarget = nullptr;
  TActionHandler UpdateTarget = nullptr;
};
