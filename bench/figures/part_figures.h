#pragma once

#include <filesystem>

#include "figures/figure_table.h"

namespace vtr::bench {

// Today's Players paged through 10 000 and 100 000 lines, beside cat of the same output bytes.
void TodaysPlayersFigures(const Options& options);
// The disk calls of a visit that changes nothing, file by file.
void DiskCallFigures(const Options& options);
// 32 nodes started at once: the lock attempts of their search for a free slot of the journal.
void JournalSlotFigures(const Options& options);
// 32 nodes visiting at once against a lone visit, every record checked afterwards.
void ManyNodesFigures(const Options& options);
// The caller's key latency and the door's CPU while loops connect to the node's watch endpoint.
void WatchFigures(const Options& options, const std::filesystem::path& board);

}  // namespace vtr::bench
