#pragma once
// The boxes and the file dialog the program shows, behind replaceable hooks: the program
// installs the Qt ones at start-up, tests install recorders that answer for the user, and
// without either the messages go to the standard error stream.

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace wv {

struct TDialogHooks {
  // caption, text
  std::function<void(const std::string&, const std::string&)> ErrorBox;
  std::function<void(const std::string&, const std::string&)> InformationBox;
  // The chosen file's full path, or nothing when the user cancels.
  std::function<std::optional<std::string>()> OpenFile;
  // The path of a file to write, offered with the suggested name (whose extension is the
  // kind of file); nothing when the user cancels. Hooks given without it have none.
  std::function<std::optional<std::string>(const std::string&)> SaveFile = {};
  // caption, question; true for yes. Hooks given without it answer no.
  std::function<bool(const std::string&, const std::string&)> QuestionBox = {};
};

// Installs new hooks and returns the previous ones.
TDialogHooks SetDialogHooks(TDialogHooks hooks);

// The standard error box: the message with the "." rule, the application title as caption.
void ShowErrorBox(const std::string& message);

// Shows what an exception that left a handler says; EAbort shows nothing.
void ShowException(const std::exception& error);

void ShowInformationBox(const std::string& text);

// Asks a yes-or-no question; true for yes. Without a hook to ask it the answer is no.
bool AskQuestion(const std::string& text);

std::optional<std::string> ChooseFileToOpen();

std::optional<std::string> ChooseFileToSave(const std::string& suggestedName);

// Runs a button or window handler; an exception that leaves it is shown in the standard
// error box, and the window stays as it was.
void RunHandler(const std::function<void()>& handler);

} // namespace wv
