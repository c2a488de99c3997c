#pragma once

namespace wv {

// The settlement log as the window shows it. The receipt generation uses the same log, so
// the window answers both through this one interface.
class TSettlementLog {
public:
  // Whether the log has been read (after the first "Cauta").
  virtual bool Active() const = 0;
  // Refreshes the log with its start date (opens it when closed).
  virtual void ReRead() = 0;

protected:
  ~TSettlementLog() = default;
};

} // namespace wv
