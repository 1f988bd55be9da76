#pragma once

#include <functional>

namespace pictova {

// Why the export button is disabled, or `ready` when it is enabled; the
// first reason that holds, tested in declaration order.
enum class ExportGate { noDestination, exporting, blockingErrors, ready };

// `hasBlockingErrors` runs the preflight, so it is asked only when the
// cheaper tests pass.
ExportGate exportGate(bool hasDestination, bool isExporting,
                      const std::function<bool()>& hasBlockingErrors);

}  // namespace pictova
