#pragma once
// Pictures on the clipboard. A picture travels under the registered
// picture format as its graphic's file bytes; a bitmap also goes as
// CF_BITMAP, so other programs can take it. Pasting prefers a bitmap: the
// picture format when it holds one (the same bytes, exactly), else
// CF_BITMAP when present, else whatever picture the picture format holds.

#include <string>

#include "platform/win/types.h"

class TPicture;

// The picture format's number, registered with the clipboard and the
// picture classes on first use.
UINT PictureClipboardFormat();

// Replaces the clipboard's content; false when the clipboard is busy. An
// empty picture leaves the clipboard alone.
bool CopyPictureToClipboard(TPicture* Picture);
// Whether Format is on the clipboard in a form Paste can take: the picture
// format, CF_BITMAP, or another format the picture classes support.
bool ClipboardHasPictureFormat(UINT Format);
// Takes the clipboard's picture under Format (the picture format takes a
// bitmap first, as above); damaged data raises EInvalidGraphic and leaves
// the picture as it was.
void PastePictureFromClipboard(TPicture* Picture, UINT Format);
