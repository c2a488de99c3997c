#pragma once
// One grammar for the command line of every tool: options as "--name value" or
// "--name=value", before and after the operands; "--" ends the options; a later option wins
// over an earlier one of the same name; -h or --help anywhere asks for the tool's usage and
// --version for its version, whatever else the call holds; a wrong call is told by what is
// wrong in it (the option it does not know, the value missing). The tokens are read by
// CLI11; what a tool makes of its operands and values is its own.

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace wv {

enum class TToolAction {
  Run,     // the options and operands were read
  Help,    // print the usage on standard output, status 0
  Version, // print ToolVersionText on standard output, status 0
  Wrong    // print Error and the usage on standard error, status 2
};

struct TToolArguments {
  TToolAction Action = TToolAction::Wrong;
  std::string Error;
  // The value of each option given (never empty), the flags given, the operands in order.
  std::map<std::string, std::string> Options;
  std::set<std::string> Flags;
  std::vector<std::string> Operands;

  std::optional<std::string> Option(const std::string& name) const;
  bool Flag(const std::string& name) const { return Flags.contains(name); }
};

// Reads the arguments (without the program's name) given the names of the options that take
// a value ("--from", ...) and the flags that take none ("--dry-run", ...).
TToolArguments ReadToolArguments(const std::vector<std::string>& args,
                                 const std::vector<std::string>& options,
                                 const std::vector<std::string>& flags = {});

// "wvarnolet-xlsx 2025.10.31": the tool's name and the program's version.
std::string ToolVersionText(const std::string& tool);

// A call that runs nothing answered as every tool answers it: the usage or the version on
// `out` (status 0), or "tool: error" and the usage on `err` (status 2). Nothing for a call
// to run.
std::optional<int> AnswerToolCall(TToolAction action, const std::string& error,
                                  const std::string& tool, const char* usage, std::ostream& out,
                                  std::ostream& err);

} // namespace wv
