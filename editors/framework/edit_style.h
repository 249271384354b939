#pragma once
// Edit styles and style controllers. Every editor owns one TqvEditStyle;
// a value the editor never set comes from its StyleController, else from
// the style class's default controller (the one global controller), else
// from a constant. Controllers keep their listening editors and restyle
// them when a value changes.
// Unit qvCntner.

#include <vector>

#include "editors/framework/edit_style_types.h"
#include "platform/core/component.h"

class TqvInplaceEdit;

class TqvStyleController : public TComponent {
  DECLARE_CLASS(TqvStyleController, TComponent)
public:
  explicit TqvStyleController(TComponent* AOwner);
  ~TqvStyleController() override;

  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  // Tells every listener, unless locked or loading.
  void Changed() { NotifyListeners(); }
  bool IsLocked() const { return FLockCount > 0; }

  virtual void AddListener(TqvInplaceEdit* Editor);
  virtual void RemoveListener(TqvInplaceEdit* Editor);
  bool HasListener(const TqvInplaceEdit* Editor) const;
  int ListenerCount() const { return int(FListeners.size()); }
  // Tells one listener, as an editor just bound is told.
  virtual void ListenerChanged(TqvInplaceEdit* Editor);

  TqvStyleChangedEvent OnStyleChanged;

protected:
  void Loaded() override;
  void NotifyListeners();

private:
  std::vector<TqvInplaceEdit*> FListeners;
  int FLockCount = 0;
};

class TqvEditStyleController : public TqvStyleController {
  DECLARE_CLASS(TqvEditStyleController, TqvStyleController)
public:
  explicit TqvEditStyleController(TComponent* AOwner);

  void Assign(TPersistent* Source) override;
  virtual void RestoreDefaults();

  TColor BorderColor() const { return FLook.BorderColor; }
  void SetBorderColor(TColor Value) { Store(FLook.BorderColor, Value); }
  TqvEditBorderStyle BorderStyle() const { return FLook.BorderStyle; }
  void SetBorderStyle(TqvEditBorderStyle Value) { Store(FLook.BorderStyle, Value); }
  TqvEditButtonViewStyle ButtonStyle() const { return FLook.ButtonStyle; }
  void SetButtonStyle(TqvEditButtonViewStyle Value) { Store(FLook.ButtonStyle, Value); }
  TqvEditButtonTransparence ButtonTransparence() const { return FLook.ButtonTransparence; }
  void SetButtonTransparence(TqvEditButtonTransparence Value) { Store(FLook.ButtonTransparence, Value); }
  TqvEditEdges Edges() const { return FLook.Edges; }
  void SetEdges(TqvEditEdges Value) { Store(FLook.Edges, Value); }
  bool HotTrack() const { return FLook.HotTrack; }
  void SetHotTrack(bool Value) { Store(FLook.HotTrack, Value); }
  bool Shadow() const { return FLook.Shadow; }
  void SetShadow(bool Value) { Store(FLook.Shadow, Value); }

  // Restyles an editor that takes its values from this controller.
  void ListenerChanged(TqvInplaceEdit* Editor) override;

private:
  template <class V>
  void Store(V& Field, V Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }

  TqvEditLook FLook;
};

// The controller every edit style falls back to (editors/framework/container_unit.cpp): it
// lives from the editors' start-up to their finalisation, and nothing
// changes its values.
TqvEditStyleController* DefaultEditStyleController();

class TqvEditStyle : public TPersistent {
  DECLARE_CLASS(TqvEditStyle, TPersistent)
public:
  // Joins the listeners of the default controller (when there is one);
  // the destructor leaves them.
  explicit TqvEditStyle(TqvInplaceEdit* Editor = nullptr) : TqvEditStyle(Editor, DefaultEditStyleController()) {}
  ~TqvEditStyle() override;

  void Assign(TPersistent* Source) override;
  TqvInplaceEdit* Editor() const { return FEditor; }

  TqvEditStyleValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TqvEditStyleValues Value);
  virtual void RestoreDefaults();

  TColor BorderColor() const;
  void SetBorderColor(TColor Value);
  TqvEditBorderStyle BorderStyle() const;
  void SetBorderStyle(TqvEditBorderStyle Value);
  TqvEditButtonViewStyle ButtonStyle() const;
  void SetButtonStyle(TqvEditButtonViewStyle Value);
  TqvEditButtonTransparence ButtonTransparence() const;
  void SetButtonTransparence(TqvEditButtonTransparence Value);
  TqvEditEdges Edges() const;
  void SetEdges(TqvEditEdges Value);
  bool HotTrack() const;
  void SetHotTrack(bool Value);
  bool Shadow() const;
  void SetShadow(bool Value);

  // The controller this style falls back to after the editor's own; null
  // once that controller is gone.
  TqvEditStyleController* DefaultStyleController() const { return FDefaultController; }
  // For a controller going away while its listeners live on.
  void ControllerGone(TqvStyleController* Controller);

protected:
  // Subclasses with other defaults name their own default controller (a
  // check style names the shared check-style controller).
  TqvEditStyle(TqvInplaceEdit* Editor, TqvEditStyleController* DefaultController);
  // Tells the editor to restyle.
  virtual void Changed();
  virtual TColor DefaultBorderColor() const;
  virtual TqvEditBorderStyle DefaultBorderStyle() const;
  virtual TqvEditButtonViewStyle DefaultButtonStyle() const;
  virtual TqvEditButtonTransparence DefaultButtonTransparence() const;
  virtual TqvEditEdges DefaultEdges() const;
  virtual bool DefaultHotTrack() const;
  virtual bool DefaultShadow() const;
  // The controller whose values stand in for unassigned ones, or null.
  TqvEditStyleController* FallbackController() const;

private:
  template <class V>
  void Store(V& Field, V Value, TqvEditStyleValue Bit) {
    if (FAssignedValues.Contains(Bit) && Field == Value) return;
    Field = Value;
    FAssignedValues.Include(Bit);
    Changed();
  }

  TqvInplaceEdit* FEditor;
  TqvEditStyleController* FDefaultController;
  TqvEditStyleValues FAssignedValues;
  TqvEditLook FLook;
};
