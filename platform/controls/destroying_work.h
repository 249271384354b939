#pragma once
// Work that may raise while an object is destroyed, such as saving a layout
// to the registry or an ini file from BeforeDestruction or a destructor. An
// exception must never leave a destructor (the program would end at once),
// and Free runs inside the owner's destructor, so such code runs its work
// through RunDestroyingWork: an exception goes to the application's
// exception handler (a message box; OnException) and the destruction goes on.
//
//   void TqvSideBar::BeforeDestruction() {
//     RunDestroyingWork(this, [this] { SaveLayout(); });
//     inherited::BeforeDestruction();
//   }

#include <functional>

class TObject;

void RunDestroyingWork(TObject* Sender, const std::function<void()>& Work) noexcept;
// Inside a catch block: hands the exception to the application's handler;
// should showing it raise too, the text goes to the error stream.
void HandleDestroyingException(TObject* Sender) noexcept;
