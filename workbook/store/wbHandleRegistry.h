#pragma once

#include "wbHashTable.h"

namespace wv {

// The interning table of one kind of style part (fonts, fills, borders), with its default
// part: one rule for the three, the parts told apart by their handle's type.
template <class THandle> class TwbHandleRegistry : public TwbHashTable {
public:
  TwbHandleRegistry() : FDefault(Intern(MakeRef<THandle>(typename THandle::TValue{}))) {}

  THandle* Default() const noexcept { return FDefault.Get(); }
  // An unregistered copy of the default, for the caller to change and register.
  TwbRef<THandle> Create() const { return MakeRef<THandle>(FDefault->Data()); }
  // The registered part equal to this one, registering it when there is none.
  TwbRef<THandle> Add(const TwbRef<THandle>& handle) { return Intern(handle); }

private:
  TwbRef<THandle> FDefault;
};

} // namespace wv
