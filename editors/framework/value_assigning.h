#pragma once
// Sets an editor's value-assigning flag for a scope, so the text written
// meanwhile is no typing and fires no change.
// Unit qvCntner.

#include "editors/framework/container.h"
#include "platform/core/scoped_value.h"

using TqvAssigningScope =
    TScopedFlag<TqvInplaceEdit, &TqvInplaceEdit::AssigningValue, &TqvInplaceEdit::SetAssigningValue>;
