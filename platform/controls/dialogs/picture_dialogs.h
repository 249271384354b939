#pragma once
// The picture open and save dialogs: a modal form of our own with the
// folder's path, a list of its folders ("[name]") and of the files its
// filter matches, the file name, the filter, a preview of the selected
// picture and OK and Cancel. Enter on a folder (or typing its name) opens
// it, Backspace goes to the parent folder. A folder that cannot be read is
// reported and the dialog stays where it was; so does an open dialog given
// a file that does not exist.
//
// A dialog runs through a service (control_services.h) whose default shows
// the form; tests and programs without a user stand in for the form there
// and fill FileName themselves.

#include <functional>
#include <string>

#include "platform/core/component.h"

class TOpenPictureDialog;
using TFileDialogHook = std::function<bool(TOpenPictureDialog& Dialog)>;

class TOpenPictureDialog : public TComponent {
  DECLARE_CLASS(TOpenPictureDialog, TComponent)
public:
  explicit TOpenPictureDialog(TComponent* AOwner);

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // "Description|mask;mask|..."; the picture formats the registry knows by
  // default.
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  // 1-based, as the filter's pairs are counted.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  // Added (without its dot) to a typed name that has no extension.
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // Whether the chosen file must exist (open) or may be new (save).
  virtual bool Saving() const { return false; }

  // Shows the dialog; true with FileName set when the user chose a file.
  virtual bool Execute();

private:
  std::string FFileName;
  std::string FFilter;
  int FFilterIndex = 1;
  std::string FDefaultExt;
  std::string FInitialDir;
  std::string FTitle;
};

// The picture dialog's form, modal; the default of the service.
bool ShowPictureFileForm(TOpenPictureDialog& Dialog);

class TSavePictureDialog : public TOpenPictureDialog {
  DECLARE_CLASS(TSavePictureDialog, TOpenPictureDialog)
public:
  explicit TSavePictureDialog(TComponent* AOwner);
  bool Saving() const override { return true; }
};

// Whether a file name matches one of the masks ("*.bmp;*.png"), without case.
bool MatchesFileMask(const std::string& FileName, const std::string& Masks);
