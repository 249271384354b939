#pragma once
// TqvBarGroup: a named set of items and other groups whose Enabled and
// Visible are set together. Groups nest, never in a cycle.
// Unit qvBar.

#include <string>
#include <vector>

#include "bars/types.h"
#include "platform/core/component.h"

class TFiler;

class TqvBarGroup : public TComponent {
  DECLARE_CLASS(TqvBarGroup, TComponent)
public:
  explicit TqvBarGroup(TComponent* AOwner);
  ~TqvBarGroup() override;
  void Loaded() override;
  // The open customization dialog lists the groups by name.
  void SetName(const std::string& NewName) override;

  TqvBarManager* BarManager() const { return FBarManager; }
  int Count() const { return int(FMembers.size()); }
  TComponent* Items(int Index) const { return FMembers[size_t(Index)]; }
  int IndexOf(const TComponent* Member) const;
  // Ignores null, a member present and anything but an item or a group;
  // raises Exception (39012) for a group that contains this one.
  void Add(TComponent* Member);
  void Remove(TComponent* Member);
  void Move(int FromIndex, int ToIndex);
  bool Contains(const TqvBarGroup* Group) const;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TqvBarItemVisible Visible() const { return FVisible; }
  void SetVisible(TqvBarItemVisible Value);

  // A group read inside a manager joins it.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  // The manager the group belongs to; the manager's own lists call it.
  void SetBarManager(TqvBarManager* Value) { FBarManager = Value; }

protected:
  void DefineProperties(TFiler* Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  template <class F>
  void ForEachMember(F Action);

  TqvBarManager* FBarManager = nullptr;
  std::vector<TComponent*> FMembers;
  std::vector<std::string> FLoadedNames;
  bool FEnabled = true;
  TqvBarItemVisible FVisible = ivAlways;
};
