#pragma once

#include "Exception.h"

namespace wv {

// The settlement log as the window shows it. The workbook import, the marketplace fetch and
// the receipt generation use the same log, so the window answers all three through this one
// interface.
class TSettlementLog {
public:
  // Whether the log has been read (after the first "Cauta").
  virtual bool Active() const = 0;
  // Refreshes the log with its start date (opens it when closed).
  virtual void ReRead() = 0;

protected:
  ~TSettlementLog() = default;
};

// Every command that stores lines or makes receipts starts from the log the user has read,
// and fails with the same words before it.
inline void RequireReadLog(const TSettlementLog& log) {
  if (!log.Active())
    throw Exception("Apasati butonul \"Cauta\"");
}

} // namespace wv
