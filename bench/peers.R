# R's ptukey/qtukey on the cases in the file given as the argument, timed as
# TailPeers.cpp times ours: the median over five batches of at least 50 ms.
args <- commandArgs(trailingOnly = TRUE)
lines <- readLines(args[1])
lines <- lines[!grepl("^#", lines) & nzchar(lines)]
median_micros <- function(f) {
  once <- system.time(f())[["elapsed"]]
  calls <- max(1L, as.integer(0.05 / max(once, 1e-6)))
  per_call <- sapply(1:5, function(i) {
    from <- proc.time()[["elapsed"]]
    for (j in seq_len(calls)) f()
    (proc.time()[["elapsed"]] - from) / calls
  })
  median(per_call) * 1e6
}
for (line in lines) {
  f <- strsplit(line, " +")[[1]]
  x <- as.numeric(f[2]); k <- as.numeric(f[3]); nu <- as.numeric(f[4])
  value <- NA
  evaluate <- if (f[1] == "p") {
    function() value <<- ptukey(x, k, nu, lower.tail = FALSE)
  } else {
    function() value <<- qtukey(x, k, nu, lower.tail = FALSE)
  }
  micros <- suppressWarnings(median_micros(evaluate))
  cat(sprintf("%s\t%.10g\t%.2f\n", line, value, micros))
}
