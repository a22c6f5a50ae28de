// Prices a stream of generated records through the libraries of one build
// folder and writes every record as it comes back, so that two builds can be
// compared byte for byte (bench/compare-libraries.sh runs it on an old and a
// new folder and compares the two streams).
//
//   pricing_compare FOLDER MODE SEED COUNT
//
// MODE is one of
//   bytes        claim records of any bytes, field by field a mix of sound
//                values, digits, signs, spaces and arbitrary bytes, some
//                wholly random; through QNSEL091
//   claims       realistic claims: through-dates from March 2005 to January
//                2010, codes from the wage tables, sizes and ages of every
//                band and the limits; through QNSEL091
//   calculators  the six calculator entries called directly with claims of
//                both kinds and MSA rate and CBSA wage records of any
//                content (signs, non-digits, extreme values)
//
// For each call the tool writes the status (4 bytes), the claim record and
// the payment record (and, for the calculators, the two wage records); the
// driver's console line goes to the same standard output in between.  The
// stream depends only on SEED, COUNT and the libraries.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "driver/wage_lookup.h"
#include "platform/library_loader.h"
#include "records/bill_record.h"
#include "records/cbsa_wage_record.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"

namespace {

using DriverEntry = int (*)(char*, char*);
using Entry4 = int (*)(char*, char*, char*, char*);
using Entry3 = int (*)(char*, char*, char*);

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {
    qn::driver::WageSide msa = qn::driver::msa_side(), cbsa = qn::driver::cbsa_side();
    for (std::size_t i = 2; i <= msa.codes.count; ++i)
      msa_codes_.emplace_back(msa.codes.entry(i).substr(0, 4));
    for (std::size_t i = 2; i <= cbsa.codes.count; ++i)
      cbsa_codes_.emplace_back(cbsa.codes.entry(i).substr(0, 5));
  }

  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  std::string digits(std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + below(10));
    return s;
  }
  std::string number(std::uint64_t value, std::size_t width) {
    std::string s(width, '0');
    for (std::size_t i = width; i > 0; --i, value /= 10) s[i - 1] = static_cast<char>('0' + value % 10);
    return s;
  }
  std::string any_bytes(std::size_t n) {
    std::string s(n, ' ');
    for (char& c : s) c = static_cast<char>(below(256));
    return s;
  }
  // Characters that mean something somewhere: digits, space, the overpunch
  // signs, letters the checks compare with, punctuation, control and high bytes.
  std::string palette_bytes(std::size_t n) {
    static const std::string palette =
        std::string("0123456789 {}ABCIJKRtTY1-.+\x7f\x80\xff\t", 33) + '\0';
    std::string s(n, ' ');
    for (char& c : s) c = palette[below(palette.size())];
    return s;
  }
  // A field's content: the sound value five times in six, else one of the
  // kinds of faulty content.
  std::string mixed(std::size_t n, const std::string& sound) {
    std::uint64_t roll = below(100);
    if (roll < 3) return digits(n);
    if (roll < 6) return palette_bytes(n);
    if (roll < 8) return any_bytes(n);
    if (roll < 10) return std::string(n, below(2) ? '9' : below(2) ? '0' : ' ');
    if (roll < 15) {  // the sound value with one character changed
      std::string s = sound;
      s[below(n)] = palette_bytes(1)[0];
      return s;
    }
    return sound;
  }

  std::string date(int from_year, int to_year) {
    int y = from_year + static_cast<int>(below(static_cast<std::uint64_t>(to_year - from_year + 1)));
    int m = 1 + static_cast<int>(below(12));
    int d = 1 + static_cast<int>(below(31));
    return number(static_cast<std::uint64_t>(y * 10000 + m * 100 + d), 8);
  }
  std::string thru_date() {
    static const char* const edges[] = {"20050331", "20050401", "20051231", "20060101", "20061231",
                                        "20070101", "20070331", "20070401", "20071231", "20080101",
                                        "20081231", "20090101", "20091231", "20100101", "20040615"};
    if (chance(15)) return edges[below(std::size(edges))];
    return date(2005, 2010);
  }
  std::string birth_date(const std::string& thru) {
    if (chance(3)) return date(0, 9999);
    int thru_year = std::atoi(thru.substr(0, 4).c_str());
    if (thru_year < 1900 || thru_year > 2100) thru_year = 2007;
    int age = static_cast<int>(below(105));
    if (chance(20))
      age = 16 + static_cast<int>(below(4)) + (chance(50) ? 0 : 28 + static_cast<int>(below(50)));
    return date(thru_year - age, thru_year - age);
  }
  std::string height() {
    if (chance(3)) return number(29990 + below(21), 9);  // about the limit 300.00
    if (chance(3)) return number(below(30000) + 1, 9);
    if (chance(2)) return number(below(3) + 1, 9);      // a tiny height
    return number(5000 + below(20001), 9);
  }
  std::string weight() {
    if (chance(3)) return number(49990 + below(21), 9);  // about the limit 500.00
    if (chance(3)) return number(below(50000) + 1, 9);
    return number(200 + below(30001), 9);
  }
  std::string msa_code() {
    if (chance(4)) return chance(50) ? digits(4) : palette_bytes(4);
    return msa_codes_[below(msa_codes_.size())];
  }
  std::string cbsa_code() {
    static const char* const year_bound[] = {"42260", "21604", "46940", "14600", "37380",
                                             "37764", "29420", "42680", "35084"};
    if (chance(4)) return chance(50) ? digits(5) : palette_bytes(5);
    if (chance(10)) return year_bound[below(std::size(year_bound))];
    return cbsa_codes_[below(cbsa_codes_.size())];
  }
  std::string signed_digits(std::size_t n) {
    static const char overpunch[] = "{ABCDEFGHI}JKLMNOPQR";
    std::string s = digits(n);
    if (chance(30)) s.back() = overpunch[below(20)];
    return s;
  }

  // A claim of realistic content.
  void realistic(char* bill) {
    qn::bill::clear(bill);
    static const char* const conds[] = {"  ", "73", "74"};
    static const char* const revs[] = {"0821", "0831", "0841", "0851", "0880", "0881"};
    static const char* const types[] = {"40", "41", "05"};
    std::string thru = thru_date();
    put(bill, qn::bill::cond_code, conds[below(3)]);
    put(bill, qn::bill::rev_center_code, revs[below(6)]);
    put(bill, qn::bill::patient_height, height());
    put(bill, qn::bill::patient_weight, weight());
    put(bill, qn::bill::thru_date, thru);
    put(bill, qn::bill::birth_date, birth_date(thru));
    put(bill, qn::bill::msa_code, msa_code());
    put(bill, qn::bill::cbsa_code, cbsa_code());
    bool special = chance(5);
    put(bill, qn::bill::special_pmt_ind, special ? "1" : " ");
    put(bill, qn::bill::provider_type, types[below(3)]);
    put(bill, qn::bill::special_wage_index, special ? signed_digits(6) : "000000");
    put(bill, qn::bill::facility_rate, chance(3) ? number(below(100000), 9) : "000000000");
    put(bill, qn::bill::detail_request, chance(70) ? "T" : " ");
  }

  // A claim whose every field may hold anything.
  void any(char* bill) {
    if (chance(10)) {
      std::string s = any_bytes(qn::bill::length);
      std::memcpy(bill, s.data(), s.size());
      return;
    }
    realistic(bill);
    for (const qn::Field& f : qn::bill::fields) {
      std::string sound(bill + f.pos, f.width);
      put(bill, f, mixed(f.width, sound));
    }
  }

  void msa_record(char* msa) {
    std::string s = any_bytes(qn::msa_rate::length);
    std::memcpy(msa, s.data(), s.size());
    for (const qn::Field* f : {&qn::msa_rate::msa_hosp_rate, &qn::msa_rate::msa_indep_rate}) {
      std::string sound = number(10000 + below(6000), 6);
      put(msa, *f, chance(60) ? sound : chance(50) ? signed_digits(6) : mixed(6, sound));
    }
  }
  void cbsa_record(char* cbsa) {
    std::string s = any_bytes(qn::cbsa_wage::length);
    std::memcpy(cbsa, s.data(), s.size());
    std::string sound = number(7000 + below(11000), 6);
    put(cbsa, qn::cbsa_wage::cbsa_wage_index,
        chance(60) ? sound : chance(50) ? signed_digits(6) : mixed(6, sound));
  }
  void pps_record(char* pps) {
    std::string s = chance(50) ? any_bytes(qn::pps::length) : std::string(qn::pps::length, ' ');
    std::memcpy(pps, s.data(), s.size());
  }

 private:
  static void put(char* record, const qn::Field& f, std::string_view t) {
    std::memcpy(record + f.pos, t.data(), f.width);
  }

  std::mt19937_64 rng_;
  std::vector<std::string> msa_codes_;
  std::vector<std::string> cbsa_codes_;
};

void write(const void* data, std::size_t n) {
  if (std::fwrite(data, 1, n, stdout) != n) std::exit(3);
}
void write_status(int status) {
  std::int32_t s = status;
  write(&s, sizeof s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: pricing_compare FOLDER bytes|claims|calculators SEED COUNT\n");
    return 2;
  }
  const std::string mode = argv[2];
  const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
  const long count = std::strtol(argv[4], nullptr, 10);
  auto loader =
      qn::platform::DirectoryLibraryLoader::in_folder(std::filesystem::absolute(argv[1]).string());
  Generator gen(seed);
  char bill[qn::bill::length];
  char pps[qn::pps::length];
  char msa[qn::msa_rate::length];
  char cbsa[qn::cbsa_wage::length];

  if (mode == "bytes" || mode == "claims") {
    std::string error;
    auto entry = reinterpret_cast<DriverEntry>(loader.entry("QNSEL091", &error));
    if (entry == nullptr) {
      std::fprintf(stderr, "pricing_compare: %s\n", error.c_str());
      return 1;
    }
    for (long i = 0; i < count; ++i) {
      mode == "bytes" ? gen.any(bill) : gen.realistic(bill);
      gen.pps_record(pps);
      write_status(entry(bill, pps));
      write(bill, sizeof bill);
      write(pps, sizeof pps);
    }
  } else if (mode == "calculators") {
    static const char* const names[] = {"QNRAT056", "QNRAT062", "QNRAT070",
                                        "QNRAT071", "QNRAT080", "QNRAT091"};
    void* entries[6];
    for (int r = 0; r < 6; ++r) {
      std::string error;
      entries[r] = loader.entry(names[r], &error);
      if (entries[r] == nullptr) {
        std::fprintf(stderr, "pricing_compare: %s\n", error.c_str());
        return 1;
      }
    }
    for (long i = 0; i < count; ++i) {
      std::size_t r = gen.below(6);
      gen.chance(50) ? gen.realistic(bill) : gen.any(bill);
      gen.pps_record(pps);
      gen.msa_record(msa);
      gen.cbsa_record(cbsa);
      int status = r == 0 ? reinterpret_cast<Entry3>(entries[r])(bill, pps, msa)
                          : reinterpret_cast<Entry4>(entries[r])(bill, pps, msa, cbsa);
      write_status(status);
      write(bill, sizeof bill);
      write(pps, sizeof pps);
      write(msa, sizeof msa);
      write(cbsa, sizeof cbsa);
    }
  } else {
    std::fprintf(stderr, "pricing_compare: unknown mode %s\n", mode.c_str());
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 3;
}
