#include "ToolCommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace wv {
namespace {

bool IsHelp(const std::string& arg) {
  return arg == "-h" || arg == "--help";
}

TToolArguments Wrong(std::string error) {
  TToolArguments call;
  call.Error = std::move(error);
  return call;
}

} // namespace

std::optional<std::string> TToolArguments::Option(const std::string& name) const {
  const auto found = Options.find(name);
  return found == Options.end() ? std::nullopt : std::optional(found->second);
}

TToolArguments ReadToolArguments(const std::vector<std::string>& args,
                                 const std::vector<std::string>& options,
                                 const std::vector<std::string>& flags) {
  // Asked for before anything else is read: help and the version answer any call.
  for (const std::string& arg : args) {
    if (arg == "--")
      break;
    if (IsHelp(arg) || arg == "--version") {
      TToolArguments call;
      call.Action = IsHelp(arg) ? TToolAction::Help : TToolAction::Version;
      return call;
    }
    // CLI11 would take the next argument as the value of "--name=".
    if (arg.starts_with("--") && arg.ends_with("=") && arg.find('=') == arg.size() - 1)
      return Wrong(arg.substr(0, arg.size() - 1) + " cere o valoare care nu este goala");
  }

  CLI::App app;
  app.set_help_flag();
  app.allow_windows_style_options(false);
  std::map<std::string, std::string> values;
  std::map<std::string, bool> given;
  for (const std::string& name : options)
    app.add_option(name, values[name])->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  for (const std::string& name : flags)
    app.add_flag(name, given[name]);
  TToolArguments call;
  app.add_option("operands", call.Operands);
  // CLI11 reads the arguments from the last to the first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ExtrasError&) {
    const std::vector<std::string> extras = app.remaining();
    const std::string extra = extras.empty() ? std::string() : extras.front();
    return Wrong("optiune necunoscuta: " + extra.substr(0, extra.find('=')));
  } catch (const CLI::ArgumentMismatch&) {
    for (const std::string& name : options)
      if (app.get_option(name)->count() > 0 && values[name].empty())
        return Wrong(name + " cere o valoare");
    for (std::size_t i = args.size(); i-- > 0;)
      if (std::find(options.begin(), options.end(), args[i]) != options.end())
        return Wrong(args[i] + " cere o valoare");
    return Wrong("o optiune fara valoare");
  } catch (const CLI::ParseError& error) {
    return Wrong(error.what());
  }
  for (const std::string& name : options)
    if (app.get_option(name)->count() > 0) {
      if (values[name].empty())
        return Wrong(name + " cere o valoare care nu este goala");
      call.Options[name] = values[name];
    }
  for (const std::string& name : flags)
    if (given[name])
      call.Flags.insert(name);
  call.Action = TToolAction::Run;
  return call;
}

std::string ToolVersionText(const std::string& tool) {
  return tool + " " + WV_PROGRAM_VERSION;
}

std::optional<int> AnswerToolCall(TToolAction action, const std::string& error,
                                  const std::string& tool, const char* usage, std::ostream& out,
                                  std::ostream& err) {
  switch (action) {
  case TToolAction::Help:
    out << usage;
    return 0;
  case TToolAction::Version:
    out << ToolVersionText(tool) << '\n';
    return 0;
  case TToolAction::Wrong:
    err << tool << ": " << error << "\n\n" << usage;
    return 2;
  case TToolAction::Run:
    break;
  }
  return std::nullopt;
}

} // namespace wv
