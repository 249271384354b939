// Unit qvExEdtr.
#include "editors/blob/blob_kind.h"

// Names of the blob kinds, in the order of TqvBlobKind.
const TEnumInfo BlobKindInfo{"bkAuto", "bkBlob", "bkMemo", "bkPict", "bkOle"};
