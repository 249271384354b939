#pragma once
// Records carried by messages. A message that carries a record names its
// type once, beside the message's number:
//
//   MESSAGE_RECORD(CM_DRAG, TDragRec);
//
// The sender packs the record for the parameter and the handler reads it
// back by the message's number, so both sides get the type from the
// compiler:
//
//   Target->Perform(CM_DRAG, Kind, PackRecord<CM_DRAG>(&record));
//   TDragRec* drag = RecordOf<CM_DRAG>(Message.LParam);
//
// The parameter points at a small envelope holding the record's address and
// type; debug builds check the type on every read, so a record read as the
// wrong type raises EInvalidCast instead of being misread.

#include <typeinfo>

#include "platform/core/exceptions.h"
#include "platform/win/types.h"

template <UINT Msg>
struct TMessageRecord;  // no definition: a message carries no record until one is declared

#define MESSAGE_RECORD(Msg, Record)   \
  template <>                         \
  struct TMessageRecord<Msg> {        \
    using Type = Record;              \
  }

template <UINT Msg>
using TRecordOf = typename TMessageRecord<Msg>::Type;

struct TRecordEnvelope {
  const std::type_info* Type;
  void* Record;
};

// Lives until the end of the full expression that sends the message.
template <UINT Msg>
class TPackedRecord {
public:
  explicit TPackedRecord(TRecordOf<Msg>* Record)
      : FEnvelope{&typeid(TRecordOf<Msg>), const_cast<void*>(static_cast<const void*>(Record))} {}
  TPackedRecord(const TPackedRecord&) = delete;
  TPackedRecord& operator=(const TPackedRecord&) = delete;
  operator LPARAM() const { return reinterpret_cast<LPARAM>(&FEnvelope); }

private:
  TRecordEnvelope FEnvelope;
};

template <UINT Msg>
TPackedRecord<Msg> PackRecord(TRecordOf<Msg>* Record) {
  return TPackedRecord<Msg>(Record);
}

// The record in a parameter packed for Msg; null for a zero parameter.
template <UINT Msg>
TRecordOf<Msg>* RecordOf(LPARAM Param) {
  const auto* envelope = reinterpret_cast<const TRecordEnvelope*>(Param);
  if (!envelope) return nullptr;
#ifndef NDEBUG
  if (*envelope->Type != typeid(TRecordOf<Msg>))
    throw EInvalidCast(std::string("Message record read as ") + typeid(TRecordOf<Msg>).name() + ", sent as " +
                       envelope->Type->name());
#endif
  return static_cast<TRecordOf<Msg>*>(envelope->Record);
}
