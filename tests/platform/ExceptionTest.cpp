#include "Exception.h"

#include "Dialogs.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

TEST(ErrorBoxText, AddsFullStopOnlyAfterCharactersAboveTheFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"User, Password eronate", "User, Password eronate."},
      {"Nu aveti inregistrari.", "Nu aveti inregistrari."},
      {"Apasati butonul \"Cauta\"", "Apasati butonul \"Cauta\""},
      {"Value (42)", "Value (42)"},
      {"NrCh=42", "NrCh=42."},
      {"line-", "line-"},
      {"Nu s-a ales nici un fisier...", "Nu s-a ales nici un fisier..."},
      {"tabel ş", "tabel ş."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases)
    EXPECT_EQ(wv::ErrorBoxText(message), shown) << message;
}

TEST(InnermostMessage, NestedExceptionsShowTheInnermost) {
  try {
    try {
      throw wv::Exception("server closed the connection");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (const std::exception& error) {
    EXPECT_EQ(wv::InnermostMessage(error), "server closed the connection");
  }
}

TEST(RunHandler, ShowsTheErrorBoxButNothingForAnAbort) {
  std::vector<std::string> shown;
  wv::TDialogHooks hooks;
  hooks.ErrorBox = [&](const std::string&, const std::string& text) { shown.push_back(text); };
  const wv::TDialogHooks previous = wv::SetDialogHooks(hooks);
  wv::RunHandler([] { throw wv::Exception("Companie inexistenta"); });
  wv::RunHandler([] { throw wv::EAbort(); });
  wv::RunHandler([] {});
  wv::SetDialogHooks(previous);
  EXPECT_EQ(shown, std::vector<std::string>{"Companie inexistenta."});
}

} // namespace
