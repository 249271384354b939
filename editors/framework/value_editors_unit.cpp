// The value editors' unit start-up and finalisation: the shared cursor,
// image lists (read on first use), canvas, style controller, texts and
// date keywords, in a fixed order.
// Unit qvExEdtr.

#include <array>

#include "editors/dates/date_text.h"
#include "editors/check/check_style.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/controls/screen.h"
#include "platform/core/string_table.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"

namespace {

// The classic check box of the platform's frame-control pictures.
constexpr TSize CheckBoxSize{13, 13};

constexpr int SqvFirstCommandCaption = 38914;
constexpr int SqvFirstCommandHint = 38920;
constexpr int SqvFirstBlobButton = 38905;

const char* const ToolImageNames[] = {"QVTOOL_CUT",    "QVTOOL_COPY", "QVTOOL_PASTE",
                                      "QVTOOL_DELETE", "QVTOOL_LOAD", "QVTOOL_SAVE"};
const char* const BlobImageNames[] = {"QVINPLACE_BLOB_NULL", "QVINPLACE_BLOB", "QVINPLACE_MEMO_NULL",
                                      "QVINPLACE_MEMO",      "QVINPLACE_PICT_NULL", "QVINPLACE_PICT",
                                      "QVINPLACE_OLE_NULL",  "QVINPLACE_OLE"};
constexpr TColor BlobMaskColor = TColor(0x008080);  // olive

struct TUnitState {
  std::array<TqvCommandText, gcCustom + 1> Commands;
  TCustomImageList* ToolImages = nullptr;
  TCanvas* Canvas = nullptr;
  TCustomImageList* BlobImages = nullptr;
  std::array<std::string, bbClose + 1> BlobButtons;
  TqvCheckEditStyleController* CheckController = nullptr;
};

TUnitState State;

// The unit's canvas lives from its start to its finish.
bool UnitStarted() { return State.Canvas != nullptr; }
int ListsRead = 0;

// A list in the size of its first picture, each picture's MaskColor
// transparent (clDefault: its bottom-left pixel's colour).
template <std::size_t N>
TCustomImageList* LoadImageList(const char* const (&Names)[N], TColor MaskColor) {
  ++ListsRead;
  auto* list = new TCustomImageList(nullptr);
  TOwned<TBitmap> bitmap(new TBitmap);
  for (const char* name : Names) {
    bitmap->LoadFromResourceName(name);
    if (list->Count() == 0) {
      list->SetWidth(bitmap->Width());
      list->SetHeight(bitmap->Height());
    }
    list->AddMasked(bitmap.get(), MaskColor);
  }
  return list;
}

void RegisterHandCursor() {
  if (Screen) Screen->SetResourceCursor(crqvHandPoint, "QV_HANDPOINT");
}

void LoadCommandTexts() {
  for (int i = gcCut; i < gcCustom; ++i)
    State.Commands[std::size_t(i)] = {LoadStr(SqvFirstCommandCaption + i), LoadStr(SqvFirstCommandHint + i)};
  State.Commands[gcCustom] = {};
}

void StartValueEditorsUnit() {
  RegisterHandCursor();
  LoadCommandTexts();
  State.Canvas = new TCanvas;
  for (int i = bbOK; i <= bbClose; ++i) State.BlobButtons[std::size_t(i)] = LoadStr(SqvFirstBlobButton + i);
  State.CheckController = new TqvCheckEditStyleController(nullptr);
  LoadDateKeywords();
}

// The hand cursor is shared for the whole run, like every resource cursor;
// only the screen's number for it goes.
void FinishValueEditorsUnit() {
  ResetDateKeywords();
  FreeAndNil(State.CheckController);
  FreeAndNil(State.Canvas);
  FreeAndNil(State.ToolImages);
  FreeAndNil(State.BlobImages);
  if (Screen) Screen->SetCursors(crqvHandPoint, nullptr);
  State = TUnitState();
}

const bool ValueEditorsUnitRegistered =
    RegisterUnit({"qvExEdtr", {"qvEditor"}, StartValueEditorsUnit, FinishValueEditorsUnit});

}  // namespace

TSize SystemCheckBoxSize() { return CheckBoxSize; }

const TqvCommandText& GraphicCommandText(TqvGraphicCommand Command) { return State.Commands[std::size_t(Command)]; }

// Only the editors' popups and blob cells show these pictures: a start
// reads none of them.
TCustomImageList* EditorToolImages() {
  if (!State.ToolImages && UnitStarted()) State.ToolImages = LoadImageList(ToolImageNames, clDefault);
  return State.ToolImages;
}

TCustomImageList* BlobImages() {
  if (!State.BlobImages && UnitStarted()) State.BlobImages = LoadImageList(BlobImageNames, BlobMaskColor);
  return State.BlobImages;
}

int EditorImageListsRead() { return ListsRead; }

const std::string& BlobButtonCaption(TqvBlobButton Button) { return State.BlobButtons[std::size_t(Button)]; }

TCanvas* SharedEditorCanvas() { return State.Canvas; }

TqvCheckEditStyleController* CheckEditStyleController() { return State.CheckController; }
