#pragma once
// TPersistent: an object that can be copied with Assign and stored in a form.

#include "platform/core/object.h"

class TFiler;

class TPersistent : public TObject {
  DECLARE_CLASS(TPersistent, TObject)
public:
  // Copies Source into this object; asks Source->AssignTo when this class
  // does not know Source's class.
  virtual void Assign(TPersistent* Source);
  // The name path used in error messages ("Form1.Tree.Font").
  virtual std::string GetNamePath() const;

  // Properties that are not published (binary data, private lists) are
  // written and read through the filer here.
  virtual void DefineProperties(TFiler* Filer) {}
  // The object that owns this one for streaming (a collection's owner).
  virtual TPersistent* GetOwner() const { return nullptr; }

protected:
  // Copies this object into Dest; the base raises EConvertError
  // "Cannot assign a <class> to a <class>".
  virtual void AssignTo(TPersistent* Dest);
  friend class TPersistentAccess;
};
