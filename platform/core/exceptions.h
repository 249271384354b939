/*
 * Defines the root Exception carrying a message and a help context number, and a macro that stamps
 * out derived classes sharing its string constructor. The derivation chains let a handler catch a
 * whole group, such as every stream or filer error, by its base.
 */
#pragma once
// The exception family. Every error the layer raises derives from Exception,
// whose text comes from a string table or is given directly.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  // The text of string-table entry `ident`.
  static std::string ResString(int ident);

  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string message) { FMessage = std::move(message); }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int context) { FHelpContext = context; }
  // The pointer stays valid only until SetMessage replaces the text or the exception is destroyed.
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
  int FHelpContext = 0;
};

// The inherited constructor gives each class the same single-string constructor and no members of
// its own; the semicolon at each use closes the class.
#define DECLARE_EXCEPTION(Name, Base)         \
  class Name : public Base {                  \
  public:                                     \
    using Base::Base;                         \
  }

DECLARE_EXCEPTION(EAbort, Exception);
DECLARE_EXCEPTION(EConvertError, Exception);
DECLARE_EXCEPTION(EVariantError, Exception);
DECLARE_EXCEPTION(EInvalidOperation, Exception);
DECLARE_EXCEPTION(EInvalidCast, Exception);
DECLARE_EXCEPTION(EInvalidPointer, Exception);
DECLARE_EXCEPTION(EOutOfResources, Exception);
DECLARE_EXCEPTION(EComponentError, Exception);
DECLARE_EXCEPTION(EListError, Exception);
// A handler for EListError also catches this.
DECLARE_EXCEPTION(EStringListError, EListError);
DECLARE_EXCEPTION(EStreamError, Exception);
// EReadError, EWriteError, EClassNotFound, EFOpenError and EFCreateError derive from this, so all
// of them are also EStreamError.
DECLARE_EXCEPTION(EFilerError, EStreamError);
DECLARE_EXCEPTION(EReadError, EFilerError);
DECLARE_EXCEPTION(EWriteError, EFilerError);
DECLARE_EXCEPTION(EClassNotFound, EFilerError);
DECLARE_EXCEPTION(EFOpenError, EFilerError);
DECLARE_EXCEPTION(EFCreateError, EFilerError);
DECLARE_EXCEPTION(EPropertyError, Exception);
DECLARE_EXCEPTION(EInvalidGraphic, Exception);
DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);
DECLARE_EXCEPTION(EDatabaseError, Exception);
DECLARE_EXCEPTION(EDBEditError, Exception);
DECLARE_EXCEPTION(ERegistryException, Exception);
DECLARE_EXCEPTION(EIniFileException, Exception);
DECLARE_EXCEPTION(EMenuError, Exception);
DECLARE_EXCEPTION(EWin32Error, Exception);

// Raises EAbort, the silent exception that unwinds without a message box.
[[noreturn]] void Abort();
