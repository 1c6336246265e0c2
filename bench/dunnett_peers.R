# multcomp's Dunnett comparisons on the cases in the file given as the
# argument (bench/dunnett_cases.txt), timed as DunnettPeers.cpp times ours:
# the median over five batches of at least 50 ms of one whole analysis, the
# critical value at 5 % (confint) and every p-value (summary). The groups'
# differences from the control go in as a parametric model, with the
# covariance MSWG (1/n_0 + [i = j] / n_i) that the shared control gives them.
suppressPackageStartupMessages(library(multcomp))
args <- commandArgs(trailingOnly = TRUE)
lines <- readLines(args[1])
lines <- lines[!grepl("^#", lines) & nzchar(lines)]
source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE))), "median_micros.R"))
for (line in lines) {
  f <- strsplit(line, " +")[[1]]
  alternative <- if (f[2] == "two-sided") "two.sided" else f[2]
  df <- as.integer(f[3]); mswg <- as.numeric(f[4])
  groups <- do.call(rbind, lapply(strsplit(f[-(1:4)], ":"), as.numeric))
  means <- groups[, 1]; n <- groups[, 2]
  m <- length(means) - 1
  coef <- setNames(means[-1] - means[1], paste0("g", seq_len(m)))
  vcov <- mswg * (matrix(1 / n[1], m, m) + diag(1 / n[-1], m))
  result <- NULL
  analyse <- function() {
    g <- glht(parm(coef, vcov, df = df), linfct = diag(m), alternative = alternative)
    result <<- list(critical = attr(confint(g)$confint, "calpha"), p = summary(g)$test$pvalues)
  }
  micros <- suppressWarnings(median_micros(analyse))
  cat(sprintf("%s %s\t%.10g\t%s\t%.2f\n", f[1], f[2], abs(result$critical),
              paste(sprintf("%.6g", result$p), collapse = " "), micros))
}
