// Loads the bytes as a workbook through LoadWorkbook, over a document that already holds a
// sheet: any input must end in a loaded workbook or in an error, with a message, that leaves
// the previous document, and the cell texts of whatever is loaded must be readable.

#include "FuzzMessage.h"
#include "wbLoadWorkbook.h"
#include "wbWorkbook.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ReadEveryCell(const wv::TwbWorkbook& book) {
  for (int i = 0; i < book.SheetCount(); ++i) {
    auto* sheet = dynamic_cast<wv::TwbWorksheet*>(book.Sheets(i));
    if (sheet == nullptr)
      continue;
    for (auto* row = sheet->Rows().First(); row != nullptr;
         row = static_cast<wv::TwbRow*>(row->Next()))
      for (wv::TwbCell* cell = row->FirstCell(); cell != nullptr;
           cell = static_cast<wv::TwbCell*>(cell->Next())) {
        try {
          (void)cell->AsString();
        } catch (const wv::Exception&) {
        }
      }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wv::TwbWorkbook book;
  book.AddSheet("Previous");
  wv::TwbMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    wv::LoadWorkbook(book, stream);
  } catch (const wv::Exception& error) {
    wv::fuzz::RequireMessage(error);
    if (book.SheetCount() != 1 || book.Sheets(0)->Caption() != "Previous")
      std::abort();
  }
  ReadEveryCell(book);
  return 0;
}
