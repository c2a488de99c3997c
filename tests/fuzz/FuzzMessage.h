#pragma once
// Every failure the user can meet says what failed: an error without a message would show
// an empty box, so the fuzz targets treat one as a finding.

#include "Exception.h"

namespace wv::fuzz {

inline void RequireMessage(const Exception& error) {
  if (error.Message().empty())
    __builtin_trap();
}

} // namespace wv::fuzz
