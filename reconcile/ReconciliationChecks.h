#pragma once
// The checks of a reconciliation, in the report's order: the code the server gives each
// row, the name the summary shows, and whether the check's rows put the period out of
// balance or are only shown. The server computes every check; a check added later is one
// more function there and one more row here.

#include <span>
#include <string_view>

namespace wv {

struct TReconciliationCheck {
  const char* Code;
  const char* Name;
  // Its rows are exceptions (the period is out of balance), not only information.
  bool Exception;
};

std::span<const TReconciliationCheck> ReconciliationChecks();

// The check of a code the server gave; a code the program does not know fails, naming it.
const TReconciliationCheck& ReconciliationCheck(std::string_view code);

} // namespace wv
