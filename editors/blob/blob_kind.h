#pragma once
// What a blob row takes its field's content for: bkAuto decides by the
// field's data type, the others name the content whatever the field is.
// Unit qvExEdtr.

#include "platform/core/property_info.h"

enum TqvBlobKind { bkAuto, bkBlob, bkMemo, bkPict, bkOle };

extern const TEnumInfo BlobKindInfo;
