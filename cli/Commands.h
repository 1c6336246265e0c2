#pragma once

#include "Options.h"

// The commands of the command table, each with its options and operands.
namespace Tukey {

// q: the critical value of the studentized range, searched or --fast.
int RunQ(const Options& options, const Io& io);
// p: the upper tail of the studentized range.
int RunP(const Options& options, const Io& io);
// columns: the sheets and columns of a data file.
int RunColumns(const Options& options, const Io& io);
// summary and raw: the analysis of a file of summaries or of observations
// (Analyses.cpp).
int RunSummary(const Options& options, const Io& io);
int RunRaw(const Options& options, const Io& io);

}  // namespace Tukey
