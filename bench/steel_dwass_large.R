# Steel-Dwass by base R's formulas on a raw-data CSV file as the workbench
# writes it: every pair ranked on its own, the tie-corrected W*, and
# ptukey(sqrt(2) |W*|, k, Inf, lower.tail = FALSE); timed without R's
# start-up and the reading of the file. Prints the elapsed seconds on the
# first line, then each pair's p-value in the order i < j.
#   Rscript bench/steel_dwass_large.R FILE.csv
args <- commandArgs(trailingOnly = TRUE)
wide <- read.csv(args[1], check.names = FALSE, fileEncoding = "UTF-8")[, -1]
groups <- lapply(wide, function(x) x[!is.na(x)])
k <- length(groups)
steel_dwass <- function() {
  p <- numeric(k * (k - 1) / 2)
  m <- 0
  for (i in seq_len(k - 1)) {
    for (j in (i + 1):k) {
      x <- groups[[i]]
      y <- groups[[j]]
      ni <- length(x)
      nj <- length(y)
      n <- ni + nj
      both <- c(x, y)
      t <- table(both)
      v <- ni * nj / 12 * (n + 1 - sum(t^3 - t) / (n * (n - 1)))
      w <- (sum(rank(both)[seq_len(ni)]) - ni * (n + 1) / 2) / sqrt(v)
      m <- m + 1
      p[m] <- ptukey(sqrt(2) * abs(w), k, Inf, lower.tail = FALSE)
    }
  }
  p
}
elapsed <- system.time(p <- steel_dwass())[["elapsed"]]
cat(elapsed, "\n")
cat(sprintf("%.17g", p), sep = "\n")
