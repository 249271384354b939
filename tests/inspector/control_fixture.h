#pragma once
// An inspector with rows, named Insp, on a shown form of the headless
// system, with an in-memory registry of its own for the layout.

#include <memory>
#include <string>

#include "inspector/core/row_inspector.h"
#include "platform/controls/form.h"
#include "tests/support/headless_app.h"

class TRegistryStore;

// An inspector with rows as a form would publish it.
class TStoredInspector : public TCustomqvInspectorControl {
  DECLARE_CLASS(TStoredInspector, TCustomqvInspectorControl)
public:
  using TCustomqvInspectorControl::TCustomqvInspectorControl;
};

class ControlFixture : public HeadlessAppTest {
public:
  void SetUp() override;
  void TearDown() override;

  TqvInspectorTextRow* AddText(const std::string& Caption, const std::string& Text);
  // The captions of Inspector's lines in tree order, children in brackets.
  static std::string Tree(TCustomqvInspectorControl* Inspector, TqvInspectorNode* Node = nullptr);

  TForm* Form = nullptr;
  TStoredInspector* Insp = nullptr;

private:
  std::shared_ptr<TRegistryStore> FFormerStore;
};

using ControlTest = ControlFixture;
