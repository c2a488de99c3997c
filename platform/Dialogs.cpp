#include "Dialogs.h"

#include "ApplicationTitle.h"
#include "Exception.h"

#include <iostream>
#include <utility>

namespace wv {
namespace {
TDialogHooks& Hooks() {
  static TDialogHooks hooks;
  return hooks;
}
} // namespace

TDialogHooks SetDialogHooks(TDialogHooks hooks) {
  return std::exchange(Hooks(), std::move(hooks));
}

void ShowErrorBox(const std::string& message) {
  const std::string text = ErrorBoxText(message);
  if (Hooks().ErrorBox)
    Hooks().ErrorBox(ApplicationTitle(), text);
  else
    std::cerr << ApplicationTitle() << ": " << text << '\n';
}

void ShowException(const std::exception& error) {
  if (dynamic_cast<const EAbort*>(&error) != nullptr)
    return;
  ShowErrorBox(InnermostMessage(error));
}

void ShowInformationBox(const std::string& text) {
  if (Hooks().InformationBox)
    Hooks().InformationBox(ApplicationTitle(), text);
  else
    std::cerr << ApplicationTitle() << ": " << text << '\n';
}

bool AskQuestion(const std::string& text) {
  return Hooks().QuestionBox && Hooks().QuestionBox(ApplicationTitle(), text);
}

std::optional<std::string> ChooseFileToOpen() {
  if (Hooks().OpenFile)
    return Hooks().OpenFile();
  return std::nullopt;
}

std::optional<std::string> ChooseFileToSave(const std::string& suggestedName) {
  if (Hooks().SaveFile)
    return Hooks().SaveFile(suggestedName);
  return std::nullopt;
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

} // namespace wv
