#pragma once

#include "wbHashTable.h"

#include <cstdint>
#include <utility>

namespace wv {

// An interned handle holding a value; the value may change only before the handle is
// registered, since the registry finds it by the value's hash.
template <class TData> class TwbValueHandle : public TwbHashTableItem {
public:
  using TValue = TData;

  explicit TwbValueHandle(TData data) : FData(std::move(data)) {}

  const TData& Data() const noexcept { return FData; }
  TData& Data() noexcept { return FData; }

protected:
  ~TwbValueHandle() override = default;
  std::uint32_t HashKey() const override { return FData.Hash(); }
  bool IsEqual(const TwbHashTableItem& other) const override {
    return FData == static_cast<const TwbValueHandle&>(other).FData;
  }

private:
  TData FData;
};

} // namespace wv
