#include "calculators/exact_body_size.h"

#include <gmp.h>
#include <mpfr.h>

namespace qn::calc {
namespace {

// An mpz_t that clears itself.
struct Integer {
  mpz_t v;
  Integer() { mpz_init(v); }
  ~Integer() { mpz_clear(v); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
};

// An mpfr_t of a given precision that clears itself.
struct Real {
  mpfr_t v;
  explicit Real(mpfr_prec_t precision) { mpfr_init2(v, precision); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

// 2^40 x 7184^40 x h^29 x w^17, the scaled 40th power of 10^4 x BSA.
void scaled_bsa_power(mpz_t out, unsigned long h, unsigned long w) {
  Integer t;
  mpz_ui_pow_ui(out, 2 * 7184, 40);
  mpz_ui_pow_ui(t.v, h, 29);
  mpz_mul(out, out, t.v);
  mpz_ui_pow_ui(t.v, w, 17);
  mpz_mul(out, out, t.v);
}

// Compares (2k+d)^40 x 10^172 with n: negative, zero or positive.
int compare_bound(const mpz_t n, long long k, int d) {
  Integer b, ten;
  mpz_set_si(b.v, 2 * k + d);
  mpz_pow_ui(b.v, b.v, 40);
  mpz_ui_pow_ui(ten.v, 10, 172);
  mpz_mul(b.v, b.v, ten.v);
  return mpz_cmp(b.v, n);
}

bool too_big(const mpz_t n, long long k) { return k > 0 && compare_bound(n, k, -1) > 0; }
bool too_small(const mpz_t n, long long k) { return compare_bound(n, k, +1) <= 0; }

}  // namespace

bool bsa_rounds_to(long long height, long long weight, long long k) {
  if (k < 0 || height < 1 || weight < 1) return false;
  Integer n;
  scaled_bsa_power(n.v, static_cast<unsigned long>(height), static_cast<unsigned long>(weight));
  return !too_big(n.v, k) && !too_small(n.v, k);
}

long long exact_bsa_units(long long height, long long weight, long long near) {
  if (height < 1 || weight < 1) return 0;
  Integer n;
  scaled_bsa_power(n.v, static_cast<unsigned long>(height), static_cast<unsigned long>(weight));
  long long k = near < 0 ? 0 : near;
  while (too_big(n.v, k)) --k;
  while (too_small(n.v, k)) ++k;
  return k;
}

long long exact_bsa_factor_units(long long bsa_units) {
  const long long e = bsa_units - 18400;
  if (e == 0) return 10000;
  long long result = 0;
  for (mpfr_prec_t precision = 64;; precision *= 2) {
    // 1.037 and E/1000 between directed roundings, then the corners of that
    // box that bound 1.037^(E/1000) from below and above: the power grows
    // with the exponent (the base is above 1), and with the base for a
    // positive exponent, falls with it for a negative one.
    Real base_lo(precision), base_hi(precision), exp_lo(precision), exp_hi(precision);
    Real lo(precision), hi(precision);
    mpfr_set_ui(base_lo.v, 1037, MPFR_RNDN);
    mpfr_div_ui(base_lo.v, base_lo.v, 1000, MPFR_RNDD);
    mpfr_set_ui(base_hi.v, 1037, MPFR_RNDN);
    mpfr_div_ui(base_hi.v, base_hi.v, 1000, MPFR_RNDU);
    mpfr_set_si(exp_lo.v, static_cast<long>(e), MPFR_RNDN);
    mpfr_div_ui(exp_lo.v, exp_lo.v, 1000, MPFR_RNDD);
    mpfr_set_si(exp_hi.v, static_cast<long>(e), MPFR_RNDN);
    mpfr_div_ui(exp_hi.v, exp_hi.v, 1000, MPFR_RNDU);
    mpfr_pow(lo.v, e > 0 ? base_lo.v : base_hi.v, exp_lo.v, MPFR_RNDD);
    mpfr_pow(hi.v, e > 0 ? base_hi.v : base_lo.v, exp_hi.v, MPFR_RNDU);
    // Half up at 4 decimals: floor(10^4 x y + 1/2) for both bounds.
    mpfr_mul_ui(lo.v, lo.v, 10000, MPFR_RNDD);
    mpfr_mul_ui(hi.v, hi.v, 10000, MPFR_RNDU);
    mpfr_add_d(lo.v, lo.v, 0.5, MPFR_RNDD);
    mpfr_add_d(hi.v, hi.v, 0.5, MPFR_RNDU);
    long k_lo = mpfr_get_si(lo.v, MPFR_RNDD);
    long k_hi = mpfr_get_si(hi.v, MPFR_RNDD);
    result = k_lo;
    // The power is never exactly half-way, so a fine enough interval always
    // decides; the precision bound only keeps a broken library from looping.
    if (k_lo == k_hi || precision >= (mpfr_prec_t{1} << 20)) break;
  }
  // MPFR keeps per-thread caches of constants; give them back so that a
  // thread that ends leaves nothing behind.
  mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  return result;
}

}  // namespace qn::calc
