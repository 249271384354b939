/*
 * Stores a TVariant compactly: Assign keeps empty, null and integer values in place and copies any
 * other value to the heap, Release frees that copy, and Value and VarType rebuild or report the
 * full variant. Assignment builds a temporary first, so freeing the old box cannot destroy the
 * source.
 */
#include "platform/core/packed_variant.h"

TPackedVariant& TPackedVariant::operator=(const TPackedVariant& Other) {
  // Copying goes through a full TVariant, so the copy gets a box of its own.
  if (this != &Other) *this = Other.Value();
  return *this;
}

TPackedVariant& TPackedVariant::operator=(const TVariant& Value) {
  // The boxed value may be the one assigned: copy it first.
  TPackedVariant fresh;
  fresh.Assign(Value);
  Release();
  FKind = fresh.FKind;
  if (FKind == TKind::Boxed)
    FBoxed = fresh.FBoxed;
  else
    FInteger = fresh.FInteger;
  // The temporary is marked empty so that its destructor leaves the moved box alone.
  fresh.FKind = TKind::Empty;
  return *this;
}

void TPackedVariant::Assign(const TVariant& Value) {
  switch (Value.VarType()) {
    case varEmpty: FKind = TKind::Empty; break;
    case varNull: FKind = TKind::Null; break;
    case varInteger:
      FKind = TKind::Integer;
      FInteger = Value.AsInteger();
      break;
    default:
      FBoxed = new TVariant(Value);
      FKind = TKind::Boxed;
  }
}

void TPackedVariant::Release() {
  if (FKind == TKind::Boxed) delete FBoxed;
  FKind = TKind::Empty;
  FInteger = 0;
}

TVariant TPackedVariant::Value() const {
  switch (FKind) {
    case TKind::Empty: return TVariant();
    case TKind::Null: return Null();
    case TKind::Integer: return TVariant(FInteger);
    case TKind::Boxed: break;
  }
  return *FBoxed;
}

TVarType TPackedVariant::VarType() const {
  switch (FKind) {
    case TKind::Empty: return varEmpty;
    case TKind::Null: return varNull;
    case TKind::Integer: return varInteger;
    case TKind::Boxed: break;
  }
  return FBoxed->VarType();
}

static_assert(sizeof(TPackedVariant) == 16);
