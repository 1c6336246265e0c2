# Makes the statistical packages' files that the reader's tests read, from R's
# chickwts and PlantGrowth, with haven; the .por files with ReadStat's own
# program (Debian's readstat), since haven writes none. Run in this folder:
#   Rscript make.R
library(haven)

# feed as the packages keep a factor: codes 1..6 in the factor's order,
# labelled with the feed names.
chick <- data.frame(
  weight = chickwts$weight,
  feed = labelled(as.integer(chickwts$feed),
                  setNames(seq_along(levels(chickwts$feed)), levels(chickwts$feed)))
)
plant <- data.frame(
  weight = PlantGrowth$weight,
  group = labelled(as.integer(PlantGrowth$group),
                   setNames(seq_along(levels(PlantGrowth$group)), levels(PlantGrowth$group)))
)
unlabelled <- function(data) as.data.frame(lapply(data, zap_labels))

for (set in list(list(name = "chickwts", data = chick), list(name = "plantgrowth", data = plant))) {
  write_sav(set$data, paste0(set$name, ".sav"))
  write_sav(set$data, paste0(set$name, ".zsav"), compress = "zsav")
  write_dta(set$data, paste0(set$name, ".dta"))
  write_xpt(unlabelled(set$data), paste0(set$name, ".xpt"), name = set$name)
  suppressWarnings(write_sas(unlabelled(set$data), paste0(set$name, ".sas7bdat")))
  # A portable file's names are upper case.
  upper <- tempfile(fileext = ".sav")
  write_sav(setNames(set$data, toupper(names(set$data))), upper)
  system2("readstat", c("-f", upper, paste0(set$name, ".por")))
  unlink(upper)
}

# SPSS's missing values: 999 and the range 900..950 are user-missing, NA is
# system-missing; a string column with an empty string.
score <- c(1.5, 999, 920, NA, 2.5, 900, 951)
missing <- data.frame(
  score = labelled_spss(score, c(refused = 999), na_values = 999, na_range = c(900, 950)),
  note = c("a", "", "12", "b", "NA", "c", "d")
)
write_sav(missing, "missing.sav")

# Stata's tagged missing .a and the system-missing ".".
write_dta(data.frame(score = c(1, tagged_na("a"), NA, 4)), "tagged.dta")

# SAS's special missing .A in a transport file.
write_xpt(data.frame(score = c(1, tagged_na("A"), NA, 4)), "tagged.xpt")

# A file that says it holds two billion records: more cells than the reader
# takes from a file of its size.
write_sav(data.frame(x = 1:3), "claims-two-billion.sav")
bytes <- readBin("claims-two-billion.sav", "raw", file.size("claims-two-billion.sav"))
bytes[81:84] <- writeBin(2e9L, raw(), size = 4, endian = "little")
writeBin(bytes, "claims-two-billion.sav")

# A Japanese SPSS file: its text in code page 932, with a Roman numeral that
# strict Shift-JIS lacks, as SPSS writes it in a Japanese locale (code page
# 932 and the encoding record windows-31j). haven writes UTF-8 only, so the
# text goes in place of ASCII text of its length.
int32 <- function(x) writeBin(as.integer(x), raw(), size = 4, endian = "little")
cp932 <- function(text) iconv(text, "UTF-8", "CP932", toRaw = TRUE)[[1]]
replaced <- function(bytes, from, to) {
  n <- length(from)
  at <- Filter(function(i) all(bytes[i:(i + n - 1)] == from), seq_len(length(bytes) - n + 1))
  stopifnot(length(at) == 1)
  c(bytes[seq_len(at - 1)], to, bytes[(at + n):length(bytes)])
}
write_sav(data.frame(sex = labelled(c(1, 2), c(XXXX = 1, YYYY = 2)), name = c("ZZZZZZZZ", "b")), "shift-jis.sav")
bytes <- readBin("shift-jis.sav", "raw", file.size("shift-jis.sav"))
bytes <- replaced(bytes, charToRaw("XXXX"), cp932("男性"))
bytes <- replaced(bytes, charToRaw("YYYY"), cp932("女性"))
bytes <- replaced(bytes, charToRaw("ZZZZZZZZ"), cp932("日本語Ⅱ"))
# The machine record's character code, and the encoding record before the
# dictionary's end.
bytes <- replaced(bytes, int32(65001), int32(932))
bytes <- replaced(bytes, int32(c(999, 0)), c(int32(c(7, 20, 1, 11)), charToRaw("windows-31j"), int32(c(999, 0))))
writeBin(bytes, "shift-jis.sav")

# The fuzz target's seeds: each file behind its kind's byte (0 sav, 1 zsav,
# 2 por, 3 dta, 4 sas7bdat, 5 xpt).
kinds <- c(sav = 0, zsav = 1, por = 2, dta = 3, sas7bdat = 4, xpt = 5)
seeds <- "../../fuzz/corpus/statfile"
dir.create(seeds, recursive = TRUE, showWarnings = FALSE)
for (file in list.files(pattern = paste0("\\.(", paste(names(kinds), collapse = "|"), ")$"))) {
  kind <- kinds[[tools::file_ext(file)]]
  bytes <- readBin(file, "raw", file.size(file))
  writeBin(c(as.raw(kind), bytes), file.path(seeds, file))
}
