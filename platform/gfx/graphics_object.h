#pragma once
// The base of TPen, TBrush and TFont: a persistent object that tells its
// owner (a canvas, a control) when it changes.

#include "platform/core/events.h"
#include "platform/core/persistent.h"

class TGraphicsObject : public TPersistent {
  DECLARE_CLASS(TGraphicsObject, TPersistent)
public:
  TNotifyEvent OnChange;

protected:
  virtual void Changed();
};
