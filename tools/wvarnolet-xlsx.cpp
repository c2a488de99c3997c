// wvarnolet-xlsx: checks a workbook before it is imported, from the command line: the cell
// texts of every sheet, or the settlement document the import would send (`--help` tells
// more).

#include "wvarnoletXlsxTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  return wv::RunXlsxToolProgram(std::vector<std::string>(argv + 1, argv + argc));
}
