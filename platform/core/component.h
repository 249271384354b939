#pragma once
// TComponent: the unit of a form. A component has an owner that frees it,
// a name unique among its owner's components, and free notifications that
// tell other components when it goes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ident.h"
#include "platform/core/persistent.h"
#include "platform/core/set.h"

class TReader;
class TWriter;

enum TComponentStateItem {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
  csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
  DECLARE_CLASS(TComponent, TPersistent)
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  // The owned component of that name (compared without case), or null.
  TComponent* FindComponent(std::string_view AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();

  const std::string& Name() const { return FName; }
  // Raises EComponentError for an invalid identifier or a name another
  // component of the same owner has.
  virtual void SetName(const std::string& NewName);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }

  TComponentState ComponentState() const { return FComponentState; }
  // Test and start-up hook for the state flags (csDesigning in tests).
  void SetComponentStateFlag(TComponentStateItem Flag, bool On);

  // AComponent will call Notification(this, opRemove) on this component
  // before it goes, whoever owns either.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Streaming hooks used by the form reader and writer.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root) {}
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value) {}
  virtual void SetChildOrder(TComponent* Child, int Order) {}
  // Where the components stored inside this one are put when read: their
  // parent (this) and their owner (null: the form being read).
  virtual TComponent* GetChildParent() { return this; }
  virtual TComponent* GetChildOwner() { return nullptr; }
  virtual void ReadState(TReader* Reader);
  virtual void WriteState(TWriter* Writer);
  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override { return FOwner; }

  void BeforeDestruction() override;
  // Sets csDestroying and tells the owned components.
  virtual void Destroying();

  // Called once after the whole form is read and its references fixed up.
  virtual void Loaded();
  // Flags maintained by the form reader.
  void SetLoading();
  void SetReading(bool Reading);

protected:
  // Another component was added to or is leaving the owner, or a component
  // this one asked to be told about is going.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                              const std::string& NewName);
  void SetComponentState(TComponentState State) { FComponentState = State; }
  void ChangeName(const std::string& NewName) { FName = NewName; }
  friend class TComponentAccess;

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::string FName;
  intptr_t FTag = 0;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
};
