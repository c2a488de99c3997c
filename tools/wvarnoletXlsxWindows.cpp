// The Windows entry of wvarnolet-xlsx. Windows passes the command line as UTF-16; the narrow
// arguments a C++ main gets there are in the ANSI code page, which loses every letter outside
// it, so a file named in the console with ş or ț would not be found. The arguments are taken
// wide, turned into UTF-8 and given to the tool.
// The output is written as the bytes the tool makes: UTF-8, lines ended by "\n" as on Linux.

#include "WideText.h"
#include "wvarnoletXlsxTool.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <string>
#include <vector>
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(wv::Utf8FromWide(argv[i]));
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  std::ios::sync_with_stdio(false);
  return wv::RunXlsxToolProgram(arguments);
}
