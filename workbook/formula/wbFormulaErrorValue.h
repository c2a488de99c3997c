#pragma once

#include "wbFormulaErrors.h"

namespace wv {

// An error value met where a calculation cannot go on with it: thrown inside the formula
// layer and turned back into a value where a formula or a function takes errors as values.
struct EwbFormulaErrorValue {
  TwbFormulaErrorCode Code;
};

[[noreturn]] inline void RaiseFormulaError(TwbFormulaErrorCode code) {
  throw EwbFormulaErrorValue{code};
}

} // namespace wv
