#pragma once
// What the benchmark programs share: reading a workbook file, finding the parts that hold
// cells, inflating a part the way the reader does but throwing the bytes away, and timing.

#include "wbZIPReader.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace wv::bench {

std::string ReadFileBytes(const std::string& path);

// The worksheet parts and the shared-string part.
std::vector<const TwbZIPFileEntry*> CellParts(const TwbZIPReader& reader);

// Inflates the entry's data in the reader's piece size and discards it; returns the number
// of bytes it unpacked.
std::size_t InflateAndDiscard(const std::string& archive, const TwbZIPFileEntry& entry);

template <class TFunction> double Seconds(TFunction&& function) {
  const auto start = std::chrono::steady_clock::now();
  function();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values);

} // namespace wv::bench
