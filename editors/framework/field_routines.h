#pragma once
// Routines the data-bound rows use to write blob fields and to judge lookup
// fields. A picture reaches a field as a typed reference to a graphic,
// never as a number taken for an object.
// Unit qvDBEdtr.

#include "editors/blob/blob_editor.h"
#include "editors/blob/blob_kind.h"
#include "platform/core/variant.h"

class TField;
class TGraphic;

// The blob editor's kind for a field shown as BlobKind.
TqvBlobEditKind GetBlobEditKindOfField(TqvBlobKind BlobKind, TField* Field);

// Null clears the field, text is stored as it is, and a reference to a
// graphic stores the picture. Any other value raises EVariantError and
// writes nothing. Nothing happens without a field.
void AssignVariantToBlobField(const TVariant& Value, TField* Field);
// No graphic clears the field; a bitmap is stored as its file bytes (behind
// the picture header in graphic and typed-binary fields); any other graphic
// is saved through a blob stream. A field that holds no blob raises
// EDatabaseError.
void AssignGraphicToBlobField(TGraphic* Graphic, TField* Field);
// Saves the graphic's own bytes into a blob field through a blob stream
// (freed however the save ends); nothing for other fields.
void SaveGraphicToBlobField(TGraphic* Graphic, TField* Field);
// Whether every field the lookup field's KeyFields names (";" between
// names) exists in its data set and may change; false without a data set
// or when no field is named.
bool IsLookupKeyEditable(TField* Field);
