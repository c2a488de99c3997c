#pragma once
// wvarnolet-xlsx as a function of its arguments and its two output streams, so that each
// platform's entry point only hands over its arguments as UTF-8 texts.

#include <iosfwd>
#include <string>
#include <vector>

namespace wv {

// Runs the call the arguments (without the program's name) make; returns the exit status:
// 0 done, 1 the workbook does not load or the import would refuse it, 2 a wrong call.
int RunXlsxTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The program's run: RunXlsxTool on the standard output and error, the loaded workbook left
// to the end of the process instead of destroyed.
int RunXlsxToolProgram(const std::vector<std::string>& args);

} // namespace wv
