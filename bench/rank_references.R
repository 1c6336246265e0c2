# Reference values of the rank-based tests, computed with base R alone (stats):
# Kruskal-Wallis (kruskal.test) with epsilon squared, the Steel-Dwass
# (Dwass-Steel-Critchlow-Fligner) pairs with ptukey, and Dunn's pairs with
# pnorm and p.adjust (Holm, Bonferroni), on three data sets with ties and one
# without, plus a two-group Wilcoxon check; and Steel's many-to-one test
# against the first group, its joint p by integrate() over the control's
# normal. It prints a C++ header that holds the data and the
# values at full precision. Rerun from the repository's root with
#   Rscript bench/rank_references.R > analysis/tests/RankReferences.h
#   clang-format -i analysis/tests/RankReferences.h

# The data, written out here so that the header holds exactly these
# observations; the first two are checked against R's own copies below.
data_sets <- list(
  list(
    name = "chickwts",
    groups = list(
      casein = c(368, 390, 379, 260, 404, 318, 352, 359, 216, 222, 283, 332),
      horsebean = c(179, 160, 136, 227, 217, 168, 108, 124, 143, 140),
      linseed = c(309, 229, 181, 141, 260, 203, 148, 169, 213, 257, 244, 271),
      meatmeal = c(325, 257, 303, 315, 380, 153, 263, 242, 206, 344, 258),
      soybean = c(243, 230, 248, 327, 329, 250, 193, 271, 316, 267, 199, 171, 158, 248),
      sunflower = c(423, 340, 392, 339, 341, 226, 320, 295, 334, 322, 297, 318)
    )
  ),
  list(
    name = "airquality",
    groups = list(
      "5" = c(41, 36, 12, 18, 28, 23, 19, 8, 7, 16, 11, 14, 18, 14, 34, 6, 30, 11, 1, 11, 4, 32, 23, 45, 115, 37),
      "6" = c(29, 71, 39, 23, 21, 37, 20, 12, 13),
      "7" = c(135, 49, 32, 64, 40, 77, 97, 97, 85, 10, 27, 7, 48, 35, 61, 79, 63, 16, 80, 108, 20, 52, 82, 50, 64,
              59),
      "8" = c(39, 9, 16, 78, 35, 66, 122, 89, 110, 44, 28, 65, 22, 59, 23, 31, 44, 21, 9, 45, 168, 73, 76, 118, 84,
              85),
      "9" = c(96, 78, 73, 91, 47, 32, 20, 23, 21, 24, 44, 21, 28, 9, 13, 46, 18, 13, 24, 16, 13, 23, 36, 7, 14, 30,
              14, 18, 20)
    )
  ),
  list(
    name = "heavyTies",
    groups = list(
      A = c(1, 2, 2, 3, 3, 3),
      B = c(2, 3, 3, 4, 4),
      C = c(3, 4, 4, 5, 5, 5, 6)
    )
  ),
  list(
    name = "noTies",
    groups = list(
      control = c(10.3, 11.7, 9.4, 12.2, 10.9, 11.1),
      low = c(9.8, 10.1, 8.7, 11.5, 10.6, 9.2, 10.0),
      high = c(12.8, 13.5, 11.9, 14.2, 12.4),
      higher = c(13.9, 12.9, 15.1, 14.6)
    )
  )
)
stopifnot(!anyDuplicated(unlist(data_sets[[4]]$groups)))

same_as_builtin <- function(groups, values, factor) {
  builtin <- split(values, factor)
  identical(names(groups), levels(factor)) &&
    all(mapply(function(a, b) identical(as.numeric(a), as.numeric(b)), groups, builtin[levels(factor)]))
}
stopifnot(same_as_builtin(data_sets[[1]]$groups, datasets::chickwts$weight, datasets::chickwts$feed))
ozone <- datasets::airquality[!is.na(datasets::airquality$Ozone), ]
stopifnot(same_as_builtin(data_sets[[2]]$groups, ozone$Ozone, factor(ozone$Month)))

tie_sum <- function(x) {
  t <- table(x)
  sum(t^3 - t)
}

kruskal_wallis <- function(groups) {
  x <- unlist(groups, use.names = FALSE)
  g <- factor(rep(names(groups), lengths(groups)), levels = names(groups))
  test <- kruskal.test(x, g)
  n <- length(x)
  # The statistic once more from its formula, as a check of the ranks used below.
  r <- rank(x)
  h <- (12 / (n * (n + 1)) * sum(tapply(r, g, sum)^2 / lengths(groups)) - 3 * (n + 1)) /
    (1 - tie_sum(x) / (n^3 - n))
  stopifnot(abs(h / unname(test$statistic) - 1) < 1e-12)
  list(h = unname(test$statistic), df = unname(test$parameter), p = test$p.value,
       epsilonSquared = unname(test$statistic) / (n - 1))
}

# One pair of the Steel-Dwass test: the two groups ranked together, the
# standardized rank sum of the first, and its studentized range tail over k.
steel_dwass_pair <- function(a, b, k) {
  na <- length(a)
  nb <- length(b)
  r <- rank(c(a, b))
  w <- sum(r[seq_len(na)])
  e <- na * (na + nb + 1) / 2
  v <- na * nb / 12 * (na + nb + 1 - tie_sum(c(a, b)) / ((na + nb) * (na + nb - 1)))
  w_star <- (w - e) / sqrt(v)
  q <- sqrt(2) * abs(w_star)
  list(wStar = w_star, q = q, p = ptukey(q, nmeans = k, df = Inf, lower.tail = FALSE))
}

all_pairs <- function(k) {
  pairs <- list()
  for (i in seq_len(k - 1)) for (j in (i + 1):k) pairs[[length(pairs) + 1]] <- c(i, j)
  pairs
}

steel_dwass <- function(groups) {
  k <- length(groups)
  lapply(all_pairs(k), function(ij) {
    c(list(i = ij[1], j = ij[2]), steel_dwass_pair(groups[[ij[1]]], groups[[ij[2]]], k))
  })
}

dunn <- function(groups) {
  x <- unlist(groups, use.names = FALSE)
  g <- factor(rep(names(groups), lengths(groups)), levels = names(groups))
  n <- length(x)
  counts <- lengths(groups)
  mean_ranks <- tapply(rank(x), g, mean)
  tie_term <- tie_sum(x) / (12 * (n - 1))
  pairs <- all_pairs(length(groups))
  z <- sapply(pairs, function(ij) {
    i <- ij[1]
    j <- ij[2]
    se <- sqrt((n * (n + 1) / 12 - tie_term) * (1 / counts[[i]] + 1 / counts[[j]]))
    unname((mean_ranks[[i]] - mean_ranks[[j]]) / se)
  })
  p <- 2 * pnorm(-abs(z))
  holm <- p.adjust(p, "holm")
  bonferroni <- p.adjust(p, "bonferroni")
  lapply(seq_along(pairs), function(m) {
    list(i = pairs[[m]][1], j = pairs[[m]][2], z = z[m], p = p[m], holm = holm[m], bonferroni = bonferroni[m])
  })
}

# The two-group check: with k = 2 the Steel-Dwass tail is that of the normal
# approximation of Wilcoxon's rank sum test with the tie correction and
# without the continuity correction.
first <- data_sets[[1]]$groups[[1]]
second <- data_sets[[1]]$groups[[2]]
wilcoxon_p <- wilcox.test(first, second, exact = FALSE, correct = FALSE)$p.value
steel_dwass_two_p <- steel_dwass_pair(first, second, 2)$p
stopifnot(abs(wilcoxon_p / steel_dwass_two_p - 1) < 1e-12)


# Steel's many-to-one test against the first group: each treatment ranked
# with the control, z = (W - n (m + 1) / 2) / sqrt(V) with the pair's
# tie-corrected V; the z are jointly normal with correlations
# lambda_i lambda_j, lambda_i = n_i sqrt(n_0 v / V_i), v = (1 - sum(t^3 - t) /
# (N^3 - N)) / 12 over all N observations (the mid-distribution function's
# variance given the ties; 1/12 without them), and the joint tail is one
# integral over the control's standard normal, here by R's integrate().
steel <- function(groups, alternative) {
  control <- groups[[1]]
  n0 <- length(control)
  all <- unlist(groups)
  N <- length(all)
  v <- (1 - tie_sum(all) / (N^3 - N)) / 12
  per <- lapply(groups[-1], function(x) {
    n <- length(x)
    m <- n + n0
    r <- rank(c(x, control))
    V <- n * n0 / 12 * (m + 1 - tie_sum(c(x, control)) / (m * (m - 1)))
    list(z = (sum(r[seq_len(n)]) - n * (m + 1) / 2) / sqrt(V), lambda = n * sqrt(n0 * v / V))
  })
  lambda <- sapply(per, `[[`, "lambda")
  tau <- sqrt(1 - lambda^2)
  tail <- function(c) {
    f <- function(x) {
      sapply(x, function(x1) {
        inside <- if (alternative == "two.sided") {
          pnorm((c - lambda * x1) / tau) - pnorm((-c - lambda * x1) / tau)
        } else {
          pnorm((c - lambda * x1) / tau)
        }
        dnorm(x1) * -expm1(sum(log(inside)))
      })
    }
    integrate(f, -Inf, Inf, rel.tol = 1e-12, abs.tol = 0, subdivisions = 1000L)$value
  }
  lapply(seq_along(per), function(m) {
    z <- per[[m]]$z
    beyond <- switch(alternative, two.sided = abs(z), greater = z, less = -z)
    list(group = m + 1, z = z, p = tail(beyond))
  })
}

full <- function(x) sprintf("%.17g", x)

# A list of numbers as C++ initializer lines no wider than the column limit.
number_lines <- function(values, indent) {
  items <- paste0(full(values), ",")
  items[length(items)] <- sub(",$", "", items[length(items)])
  lines <- character()
  line <- ""
  for (item in items) {
    candidate <- if (nzchar(line)) paste(line, item) else item
    if (nchar(indent) + nchar(candidate) > 118 && nzchar(line)) {
      lines <- c(lines, paste0(indent, line))
      line <- item
    } else {
      line <- candidate
    }
  }
  c(lines, paste0(indent, line))
}

out <- function(...) cat(..., "\n", sep = "")

# One data set as an aggregate initializer, laid out as clang-format lays it.
emit_data_set <- function(set, last) {
  kw <- kruskal_wallis(set$groups)
  labels <- names(set$groups)
  out("      {\"", set$name, "\",")
  for (m in seq_along(labels)) {
    open <- if (m == 1) "       {{" else "        {"
    close <- if (m < length(labels)) "}}," else "}}},"
    one_line <- paste0(open, "\"", labels[m], "\", {", paste(full(set$groups[[m]]), collapse = ", "), close)
    if (nchar(one_line) <= 120) {
      out(one_line)
    } else {
      out(open, "\"", labels[m], "\",")
      wrapped <- number_lines(set$groups[[m]], "          ")
      wrapped[1] <- sub("^          ", "         {", wrapped[1])
      wrapped[length(wrapped)] <- paste0(wrapped[length(wrapped)], close)
      for (line in wrapped) out(line)
    }
  }
  out("       {", full(kw$h), ", ", full(kw$df), ", ", full(kw$p), ", ", full(kw$epsilonSquared), "},")
  pairs <- steel_dwass(set$groups)
  for (m in seq_along(pairs)) {
    s <- pairs[[m]]
    out(if (m == 1) "       {{" else "        {", s$i, ", ", s$j, ", ", full(s$wStar), ", ", full(s$q), ", ",
        full(s$p), if (m < length(pairs)) "}," else "}},")
  }
  pairs <- dunn(set$groups)
  for (m in seq_along(pairs)) {
    d <- pairs[[m]]
    out(if (m == 1) "       {{" else "        {", d$i, ", ", d$j, ", ", full(d$z), ", ", full(d$p), ", ",
        full(d$holm), ", ", full(d$bonferroni), if (m < length(pairs)) "}," else if (last) "}}}};" else "}}},")
  }
}

out("#pragma once")
out("")
out("#include <vector>")
out("")
out("// Generated by bench/rank_references.R from base R's stats (", R.version.string, ");")
out("// do not edit by hand.")
out("// Rerun: Rscript bench/rank_references.R > analysis/tests/RankReferences.h, then clang-format -i on it.")
out("//")
out("// For each data set: Kruskal-Wallis from kruskal.test, with epsilon squared = H / (N - 1); for every pair")
out("// i < j (groups numbered from 1), Steel-Dwass with the pair's mid-ranks and tie-corrected variance,")
out("// q = sqrt(2) |W*| and p = ptukey(q, k, Inf, upper tail) with k the data set's number of groups; and Dunn's")
out("// z over the joint mid-ranks with the tie term, its two-sided normal p and the Holm and Bonferroni")
out("// adjustments over all k (k - 1) / 2 pairs.")
out("namespace RankReferences {")
out("")
out("struct Group {")
out("  const char* label;")
out("  std::vector<double> values;")
out("};")
out("")
out("struct KruskalWallis {")
out("  double h, df, p, epsilonSquared;")
out("};")
out("")
out("struct SteelDwassPair {")
out("  int i, j;")
out("  double wStar, q, p;")
out("};")
out("")
out("struct DunnPair {")
out("  int i, j;")
out("  double z, p, holm, bonferroni;")
out("};")
out("")
out("struct DataSet {")
out("  const char* name;")
out("  std::vector<Group> groups;")
out("  KruskalWallis kw;")
out("  std::vector<SteelDwassPair> steelDwass;")
out("  std::vector<DunnPair> dunn;")
out("};")
out("")
out("inline const std::vector<DataSet>& DataSets() {")
out("  static const std::vector<DataSet> sets = {")
for (m in seq_along(data_sets)) emit_data_set(data_sets[[m]], m == length(data_sets))
out("  return sets;")
out("}")
out("")
out("// Steel's test of every other group against the first of each data set, for each alternative: each")
out("// treatment's z, and the joint p at the normal limit by integrate() (see the script).")
out("struct SteelPair {")
out("  int group;")
out("  double z, p;")
out("};")
out("")
out("struct SteelCase {")
out("  int dataSet;  // from 0, in DataSets()")
out("  const char* alternative;")
out("  std::vector<SteelPair> pairs;")
out("};")
out("")
out("inline const std::vector<SteelCase>& SteelCases() {")
out("  static const std::vector<SteelCase> cases = {")
alternatives <- c("two.sided", "greater", "less")
keys <- c(two.sided = "two-sided", greater = "greater", less = "less")
for (m in seq_along(data_sets)) {
  for (alternative in alternatives) {
    pairs <- steel(data_sets[[m]]$groups, alternative)
    out("      {", m - 1, ", \"", keys[[alternative]], "\",")
    for (k in seq_along(pairs)) {
      s <- pairs[[k]]
      out(if (k == 1) "       {{" else "        {", s$group, ", ", full(s$z), ", ", full(s$p),
          if (k < length(pairs)) "}," else "}}},")
    }
  }
}
out("  };")
out("  return cases;")
out("}")
out("")
out("// The first two groups of chickwts (casein, horsebean) alone: the two-sided p of wilcox.test(exact = FALSE,")
out("// correct = FALSE), which equals the Steel-Dwass p of the pair with k = 2 (checked in the script to 1e-12).")
out("struct TwoGroupWilcoxon {")
out("  const char* dataSet;")
out("  int i, j;")
out("  double p, steelDwassP;")
out("};")
out("")
out("inline const TwoGroupWilcoxon& ChickwtsWilcoxon() {")
out("  static const TwoGroupWilcoxon check = {\"chickwts\", 1, 2, ", full(wilcoxon_p), ", ",
    full(steel_dwass_two_p), "};")
out("  return check;")
out("}")
out("")
out("}  // namespace RankReferences")
