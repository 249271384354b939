/*
 * Keeps a picture's transparency and modified flag, reports changes through OnChange, and loads
 * and saves files through the stream methods.
 */
#include "platform/gfx/graphic.h"

#include "platform/core/streams.h"

IMPLEMENT_ABSTRACT(TGraphic, TPersistent, nullptr);

void TGraphic::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::SetModified(bool Value) {
  // Setting the flag notifies like any other change; clearing it does not.
  if (Value) Changed();
  else FModified = false;
}

void TGraphic::Changed() {
  FModified = true;
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  FLoadSource = FileName;
  try {
    LoadFromStream(&stream);
  } catch (...) {
    // The name is reset on failure too, so a later stream load reports "stream".
    FLoadSource = "stream";
    throw;
  }
  FLoadSource = "stream";
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(&stream);
}
