# R's ptukey/qtukey on the cases in the file given as the argument, timed as
# TailPeers.cpp times ours: the median over five batches of at least 50 ms.
args <- commandArgs(trailingOnly = TRUE)
lines <- readLines(args[1])
lines <- lines[!grepl("^#", lines) & nzchar(lines)]
source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE))), "median_micros.R"))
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
