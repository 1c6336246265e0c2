# Hedges' g of every pair with its 95 % interval by R's effectsize, on a
# raw-data CSV file as the workbench writes it: hedges_g with the pooled SD
# (Tukey-Kramer's) or with the average variance (pooled_sd = FALSE, the
# methods for unequal variances); timed without R's start-up and the reading
# of the file. Prints the elapsed seconds on the first line, then each
# pair's g, lower and upper end in the order i < j.
#   Rscript bench/effect_sizes_large.R FILE.csv pooled|average
suppressMessages(library(effectsize))
args <- commandArgs(trailingOnly = TRUE)
wide <- read.csv(args[1], check.names = FALSE, fileEncoding = "UTF-8")[, -1]
groups <- lapply(wide, function(x) x[!is.na(x)])
pooled <- args[2] == "pooled"
k <- length(groups)
out <- character(0)
elapsed <- system.time(for (i in 1:(k - 1)) for (j in (i + 1):k) {
  g <- hedges_g(groups[[i]], groups[[j]], pooled_sd = pooled)
  out <- c(out, sprintf("%.17g %.17g %.17g", g$Hedges_g, g$CI_low, g$CI_high))
})[["elapsed"]]
cat(elapsed, "\n")
cat(out, sep = "\n")
