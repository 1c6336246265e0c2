# Reference values of the studentized maximum modulus' upper tail, with base
# R alone, for checking StudentizedMaximumModulus::UpperTail by hand:
#   P(max_i |Z_i| / S > t) = integral over s of f_S(s) [1 - (1 - 2 Q(t s))^m] ds,
# S = chi_nu / sqrt(nu), by integrate() over x = ln s on each side of the
# integrand's peak (found by optimize()), the integrand scaled by its peak so
# that deep tails do not underflow. Run from the repository's root with
#   Rscript bench/maximum_modulus.R
# Each line: m, nu, t and the tail to 12 significant digits.

# ln of the moduli's tail at w: m p (1 - (m - 1) p / 2) where m p is tiny,
# with ln p from pnorm's log scale, else -expm1(m log1p(-p)).
log_moduli_tail <- function(w, m) {
  log_p <- log(2) + pnorm(w, lower.tail = FALSE, log.p = TRUE)
  p <- exp(log_p)
  small <- pmin(p, 1e-10 / m)  # both branches are evaluated
  ifelse(m * p < 1e-10, log(m) + log_p + log1p(-(m - 1) * small / 2),
         log(-expm1(m * log1p(-p))))
}

# ln of the density of ln S: that of S = chi_nu / sqrt(nu) at s, times s.
log_chi <- function(x, nu) {
  s <- exp(x)
  log(2) + (nu / 2) * log(nu / 2) - lgamma(nu / 2) + nu * x - nu * s^2 / 2
}

upper_tail <- function(t, m, nu) {
  if (is.infinite(nu)) return(exp(log_moduli_tail(t, m)))
  g <- function(x) log_chi(x, nu) + log_moduli_tail(t * exp(x), m)
  peak <- optimize(g, c(-log(max(t, 1)) - 10 - 60 / nu, 5), maximum = TRUE, tol = 1e-12)
  top <- peak$objective
  f <- function(x) exp(g(x) - top)
  left <- integrate(f, -Inf, peak$maximum, rel.tol = 1e-12, abs.tol = 0, subdivisions = 1000L)
  right <- integrate(f, peak$maximum, Inf, rel.tol = 1e-12, abs.tol = 0, subdivisions = 1000L)
  exp(top + log(left$value + right$value))
}

cases <- list(
  c(1, 10, 2), c(1, 2, 1e25), c(2, 5.5, 3), c(3, 17.3, 4), c(10, 100, 4),
  c(45, 17.3, 6), c(45, 2, 200), c(1000, 1000.7, 12), c(1000, 5.5, 8),
  c(499500, 17.3, 7), c(499500, 100, 30), c(499500, 2, 22), c(499500, Inf, 6)
)
for (case in cases) {
  cat(sprintf("%d %g %g %.12g\n", as.integer(case[1]), case[2], case[3],
              upper_tail(case[3], case[1], case[2])))
}
