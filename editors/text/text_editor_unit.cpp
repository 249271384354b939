// The text editor unit's start-up: the context menu's captions from the
// string table, so a translated table translates the menu.
// Unit qvEditor.

#include <array>

#include "editors/text/text_editor.h"
#include "platform/core/string_table.h"
#include "platform/core/units.h"

namespace {

// Undo, Redo, Cut, Copy, Paste, Delete and Select All, by -Command - 1.
constexpr std::array<int, 7> CaptionIdents = {38949, 38950, 38952, 38953, 38954, 38955, 38956};
std::array<std::string, 7> Captions;

void StartTextEditorUnit() {
  for (std::size_t i = 0; i < Captions.size(); ++i) Captions[i] = LoadStr(CaptionIdents[i]);
}

void FinishTextEditorUnit() {
  for (std::string& caption : Captions) caption.clear();
}

const bool TextEditorUnitRegistered = RegisterUnit({"qvEditor", {"qvCntner"}, StartTextEditorUnit, FinishTextEditorUnit});

}  // namespace

const std::string& TextEditCommandCaption(TqvTextEditCommand Command) {
  static const std::string none;
  int index = -int(Command) - 1;
  return index >= 0 && index < int(Captions.size()) ? Captions[std::size_t(index)] : none;
}
