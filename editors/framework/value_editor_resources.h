#pragma once
// What the value editors share for the whole run (unit qvExEdtr): made at
// the unit's start-up, before any form, and freed at its finalisation.
// Every text comes from the string table by number, so a translated table
// translates the editors. The pictures are resources of the program
// (resources/bitmaps, resources/cursors), drawn for it by
// tools/editor_images/draw.py.

#include <string>

#include "platform/controls/cursors.h"
#include "platform/core/datetime.h"
#include "platform/gfx/geometry.h"

class TCanvas;
class TCustomImageList;
class TqvCheckEditStyleController;

// The screen cursor over an active link: a pointing hand.
constexpr TCursor crqvHandPoint = -1140;

// Times of day as fractions of a day.
constexpr TDateTime qvOneSecond = 1.0 / 86400;
constexpr TDateTime qvOneMinute = 60 * qvOneSecond;
constexpr TDateTime qvOneHour = 60 * qvOneMinute;
constexpr TDateTime qvMinTime = 0.0;
constexpr TDateTime qvMaxTime = 86399 * qvOneSecond;

// One box of the system's check-box picture.
TSize SystemCheckBoxSize();

// The graphic editor's commands, in the order of the toolbar images.
enum TqvGraphicCommand { gcCut, gcCopy, gcPaste, gcDelete, gcLoad, gcSave, gcCustom };
struct TqvCommandText {
  std::string Caption;
  std::string Hint;
};
// The custom command's caption and hint are empty.
const TqvCommandText& GraphicCommandText(TqvGraphicCommand Command);
// Cut, copy, paste, delete, load and save, 0..5, in the size of the first.
// This list and the blob images are read from the resources when first
// asked for while the unit runs; null before it starts.
TCustomImageList* EditorToolImages();

// The blob editor's icons: a null and a filled picture of each kind.
enum TqvBlobImage {
  biBlobNull, biBlob, biMemoNull, biMemo, biPictNull, biPict, biOleNull, biOle
};
TCustomImageList* BlobImages();
// How many of these lists have been read so far: a test hook.
int EditorImageListsRead();
// The blob popup's buttons.
enum TqvBlobButton { bbOK, bbCancel, bbClose };
const std::string& BlobButtonCaption(TqvBlobButton Button);

// A canvas with no device context of its own: a cell painting locks it and
// attaches it to the context it paints on.
TCanvas* SharedEditorCanvas();
// The default style controller of every check editor.
TqvCheckEditStyleController* CheckEditStyleController();
