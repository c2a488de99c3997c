#pragma once

#include "wbHashTable.h"

namespace wv {

// A registry of one kind of part, with its default handle.
template <class THandle> class TwbHandleRegistry : public TwbHashTable {
public:
  TwbHandleRegistry() : FDefault(Intern(MakeRef<THandle>(typename THandle::TValue{}))) {}

protected:
  THandle* DefaultHandle() const noexcept { return FDefault.Get(); }
  // An unregistered copy of the default, for the caller to change and register.
  TwbRef<THandle> CreateHandle() const { return MakeRef<THandle>(FDefault->Data()); }
  TwbRef<THandle> AddHandle(const TwbRef<THandle>& handle) { return Intern(handle); }

private:
  TwbRef<THandle> FDefault;
};

} // namespace wv
