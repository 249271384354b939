#pragma once
// IDesigner: what a form designer offers the components of the form it
// designs: being told the form changed, the selection, deleting a
// component, unique names and editing a double-clicked item. This program
// has no form designer, so every form answers a null designer whose calls
// change nothing; components call it in their design-time branches
// (csDesigning), which tests reach by setting that state, and a test may
// install a recording designer of its own.

#include <string>
#include <vector>

class TComponent;
class TPersistent;

class IDesigner {
public:
  virtual ~IDesigner() = default;
  // The designed form (or other root component).
  virtual TComponent* Root() const = 0;
  // The form changed: the designer marks it modified.
  virtual void Modified() = 0;
  virtual void SelectComponent(TPersistent* Instance) = 0;
  virtual std::vector<TPersistent*> Selections() const = 0;
  virtual void SetSelections(const std::vector<TPersistent*>& List) = 0;
  // Deletes a component of the root through the designer, so that it
  // updates its views; answers whether it did.
  virtual bool DeleteComponent(TComponent* Component) = 0;
  // A name for a new component of the root: BaseName without a leading
  // "T", then the smallest number that no component of the root has.
  virtual std::string UniqueName(const std::string& BaseName) const = 0;
  // A component asks to be edited, as a double click on it would.
  virtual void Edit(TComponent* Component) = 0;
};

// The run-time designer: changes nothing, selects nothing, deletes nothing
// and answers names unique among the root's components.
class TNullDesigner final : public IDesigner {
public:
  explicit TNullDesigner(TComponent* Root) : FRoot(Root) {}
  TComponent* Root() const override { return FRoot; }
  void Modified() override {}
  void SelectComponent(TPersistent*) override {}
  std::vector<TPersistent*> Selections() const override { return {}; }
  void SetSelections(const std::vector<TPersistent*>&) override {}
  bool DeleteComponent(TComponent*) override { return false; }
  std::string UniqueName(const std::string& BaseName) const override;
  void Edit(TComponent*) override {}

private:
  TComponent* FRoot;
};
