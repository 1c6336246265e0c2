# R's compact letter display, multcompView::multcompLetters (insert-absorb),
# on the pairs of a tukey CSV file, timed without R's start-up and the
# reading of the file. Prints the elapsed seconds and the number of letters.
#   Rscript bench/letters.R PAIRS.csv
suppressPackageStartupMessages(library(multcompView))
args <- commandArgs(trailingOnly = TRUE)
pairs <- read.csv(args[1], colClasses = c(label_i = "character", label_j = "character"))
differ <- setNames(pairs$significant == "true", paste(pairs$label_i, pairs$label_j, sep = "-"))
elapsed <- system.time(display <- multcompLetters(differ))[["elapsed"]]
cat(elapsed, ncol(display$LetterMatrix), "\n")
