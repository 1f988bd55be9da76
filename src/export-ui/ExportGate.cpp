/*
 * Returns at the first test that holds, so an export running without a destination gives
 * noDestination, and hasBlockingErrors stays uncalled.
 */
#include "export-ui/ExportGate.h"

namespace pictova {

ExportGate exportGate(bool hasDestination, bool isExporting,
                      const std::function<bool()>& hasBlockingErrors) {
  if (!hasDestination) return ExportGate::noDestination;
  if (isExporting) return ExportGate::exporting;
  if (hasBlockingErrors()) return ExportGate::blockingErrors;
  return ExportGate::ready;
}

}  // namespace pictova
