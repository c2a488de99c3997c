// The cell store's cost per cell: a sheet filled row by row in ascending order (15 columns,
// numbers), then read back the way the settlement import reads it, column item -> cell ->
// text. Sizes grow so that a cost that is not linear shows as a growing time per cell.
// Heap bytes are counted by a replaced operator new with glibc's chunk header, so blocks,
// lists and allocation overhead are all in the figure.

#include "BenchSupport.h"
#include "FormatSettings.h"
#include "wbWorkbook.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <new>

namespace {

constexpr int Columns = 15;

std::size_t HeapBytes = 0;

std::size_t HeapInUse() {
  return HeapBytes;
}

void Measure(int rows) {
  const std::size_t before = HeapInUse();
  auto book = std::make_unique<wv::TwbWorkbook>();
  wv::TwbWorksheet* sheet = nullptr;
  const double create = wv::bench::Seconds([&] {
    book->AddSheet("Sheet1");
    sheet = book->ActiveSheetAsTable();
    for (int r = 0; r < rows; ++r) {
      wv::TwbRow* row = sheet->Rows().CreateItem(r);
      for (int c = 0; c < Columns; ++c)
        row->CreateCell(c)->SetAsFloat(r * 0.5 + c);
    }
  });
  const double cells = static_cast<double>(rows) * Columns;
  const double bytesPerCell = static_cast<double>(HeapInUse() - before) / cells;
  std::size_t characters = 0;
  const double read = wv::bench::Seconds([&] {
    for (int c = 0; c < Columns; ++c) {
      wv::TwbColumn* column = sheet->Columns().GetItem(c);
      for (int r = 0; r < rows; ++r)
        characters += column->GetCell(r)->AsString().size();
    }
  });
  std::printf("%9.0f cells  %6.1f bytes/cell  create %6.1f ns/cell  read as text %6.1f ns/cell"
              "  (%zu characters)\n",
              cells, bytesPerCell, create * 1e9 / cells, read * 1e9 / cells, characters);
}

} // namespace

// GCC takes the free() of a replaced operator delete for a mismatch with new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  void* memory = std::malloc(size);
  if (!memory)
    throw std::bad_alloc();
  HeapBytes += malloc_usable_size(memory) + sizeof(std::size_t);
  return memory;
}

void operator delete(void* memory) noexcept {
  if (memory)
    HeapBytes -= malloc_usable_size(memory) + sizeof(std::size_t);
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  operator delete(memory);
}

// The pool's full-size blocks are aligned to a huge page. They count by the size asked for:
// the room glibc maps around one to align it is address space that is never touched.
struct TAlignedBlock {
  void* Memory;
  std::size_t Bytes;
};
TAlignedBlock AlignedBlocks[1 << 12];
std::size_t AlignedBlockCount = 0;

void* operator new(std::size_t size, std::align_val_t alignment) {
  void* memory = nullptr;
  if (AlignedBlockCount == std::size(AlignedBlocks) ||
      posix_memalign(&memory, static_cast<std::size_t>(alignment), size) != 0)
    throw std::bad_alloc();
  AlignedBlocks[AlignedBlockCount++] = {memory, size + sizeof(std::size_t)};
  HeapBytes += size + sizeof(std::size_t);
  return memory;
}

void operator delete(void* memory, std::align_val_t) noexcept {
  for (std::size_t i = 0; i < AlignedBlockCount; ++i)
    if (AlignedBlocks[i].Memory == memory) {
      HeapBytes -= AlignedBlocks[i].Bytes;
      AlignedBlocks[i] = AlignedBlocks[--AlignedBlockCount];
      break;
    }
  std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
  operator delete(memory, alignment);
}

int main() {
  wv::TFormatSettings settings;
  settings.DecimalSeparator = ",";
  settings.ShortDateFormat = "dd.mm.yyyy";
  settings.LongTimeFormat = "hh:nn:ss";
  wv::SetFormatSettings(settings);
  for (int rows : {10'000, 50'000, 100'000})
    Measure(rows);
}
