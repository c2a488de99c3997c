#include "wbSpreadSheetReaderCore.h"

namespace wv {

void TwbSpreadSheetCustomReader::DoMessage(TwbSpreadSheetMessageType type,
                                           const std::string& message) const {
  if ((FIgnoreMessages & MessageTypeSet(type)) == 0)
    throw EwbSpreadSheetReaderError(message);
}

} // namespace wv
