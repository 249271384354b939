#pragma once
// Sets an editor's value-assigning flag for a scope, so the text written
// meanwhile is no typing and fires no change.

#include "editors/qvCntner.h"

class TqvAssigningScope {
public:
  explicit TqvAssigningScope(TqvInplaceEdit* Editor) : FEditor(Editor), FFormer(Editor->AssigningValue()) {
    Editor->SetAssigningValue(true);
  }
  ~TqvAssigningScope() { FEditor->SetAssigningValue(FFormer); }
  TqvAssigningScope(const TqvAssigningScope&) = delete;
  TqvAssigningScope& operator=(const TqvAssigningScope&) = delete;

private:
  TqvInplaceEdit* FEditor;
  bool FFormer;
};
