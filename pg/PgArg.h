#pragma once
// A parameter's value given where a statement runs, by the parameter's name: a text, or a
// day for a date parameter. A call names what flows into it at the call, not in members set
// before it. A text is not copied here: it only has to outlive the call, as every argument
// written in the call's own braces does.

#include "Calendar.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace wv {

class TPgArg {
public:
  TPgArg(std::string_view name, std::string_view text) : FName(name), FText(text) {}
  TPgArg(std::string_view name, const char* text) : TPgArg(name, std::string_view(text)) {}
  TPgArg(std::string_view name, TCalendarDay day);

  std::string_view Name() const { return FName; }
  // The value as the server reads it.
  std::string_view Text() const { return FOwned.empty() ? FText : FOwned; }

private:
  std::string_view FName;
  std::string_view FText;
  std::string FOwned; // a value written here, a day's text
};

using TPgArgs = std::initializer_list<TPgArg>;

} // namespace wv
