/*
 * Computes with a mantissa and a power of 1000, and turns such numbers into short texts and back.
 * Sums, differences, quotients and comparisons first bring both mantissas to the larger exponent
 * with Aligned, and the arithmetic operators end in Normalize. The text methods work on copies, so
 * writing a number leaves it as it was. Loops that count along the exponent stop once the mantissa
 * is zero or no longer finite, which keeps huge exponents from taking long.
 */
#include "framework/big_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/core.h>

namespace sashay {
namespace {

// Dividing by 1000 this often brings any finite double to zero; infinity and NaN stay what they are.
constexpr std::int64_t kStepsToNothing = 250;

// Callers add exponents in 64 bits and bring the sum back through here, since overflow of an int
// is undefined.
int Saturated(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The mantissa as it reads at the larger exponent n.
double Aligned(double v, int m, int n) {
  // n must not be below m. The difference is taken in 64 bits, as two far apart ints could
  // overflow. About 211 divisions take the largest double to zero, so the cap loses nothing.
  const std::int64_t steps = std::min(std::int64_t{n} - m, kStepsToNothing);
  for (std::int64_t i = 0; i < steps && v != 0; ++i) v /= 1000;
  return v;
}

// v multiplied by 1000 m times; it stops early once nothing more can change.
double Scaled(double v, int m) {
  for (int i = 0; i < m && v != 0 && std::isfinite(v); ++i) v *= 1000;
  return v;
}

template <class I>
I Truncated(double value) {
  if (std::isnan(value)) return 0;
  // The largest 64-bit integer has no exact double, so the limit comes from the smallest, which is
  // a power of two. Casting a double outside the range would be undefined, hence the checks before
  // the cast.
  constexpr double kLimit = -static_cast<double>(std::numeric_limits<I>::min());  // 2^(bits - 1), exact
  if (value >= kLimit) return std::numeric_limits<I>::max();
  if (value < -kLimit) return std::numeric_limits<I>::min();
  return static_cast<I>(value);
}

// Math's rounding of a double to `digits` places, ties to even; too large a value has no places to round.
double Rounded(double value, int digits) {
  // Written as a negation so that NaN, which fails every such comparison, is returned unchanged
  // too.
  if (!(std::abs(value) < 1e16)) return value;
  const double power = std::pow(10.0, digits);
  return std::nearbyint(value * power) / power;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Fixed decimals, with a comma between groups of three digits.
std::string Grouped(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string text = fmt::format("{:.{}f}", value, decimals);
  const std::size_t digitsStart = text[0] == '-' ? 1 : 0;
  // Works leftwards from the point, or from the end without one: "-1234567.0" becomes
  // "-1234,567.0", then "-1,234,567.0". The position is signed because it can fall below zero, and
  // stopping at digitsStart keeps a comma from following the minus sign.
  for (auto at = static_cast<std::ptrdiff_t>(std::min(text.find('.'), text.size())) - 3;
       at > static_cast<std::ptrdiff_t>(digitsStart); at -= 3) {
    text.insert(static_cast<std::size_t>(at), ",");
  }
  return text;
}

std::string Suffix(int m) {
  // "zz" has index 30, so an exponent of 31 is the first to be written as a power, "e93".
  if (m >= 0 && m < static_cast<int>(BigNumber::sRank.size())) return std::string(BigNumber::sRank[m]);
  return fmt::format("e{}", std::int64_t{m} * 3);
}

// The shared steps of ToString2 and ToCharacterFormat: v in 1 to 1000, rounded, without trailing zeros, cut short.
std::string ShortMantissa(BigNumber value, int decimals, std::size_t longest) {
  value.Normalize();
  if (!std::isfinite(value.v)) return NonFinite(value.v).substr(0, 3);
  std::string text = fmt::format("{}", Rounded(value.v, decimals));
  // The shortest form may come out in scientific notation, which the trimming and cutting below
  // could not handle.
  if (text.find('e') != std::string::npos) text = fmt::format("{:.{}f}", Rounded(value.v, decimals), decimals);
  // Zeros go only after a point, so "100" stays whole while "1.50" would become "1.5".
  if (text.find('.') != std::string::npos) {
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  const std::size_t point = text.find('.');
  // The text is cut, not rounded, here: with a longest of 5, "12.345" gives "12.34", while
  // "123.456" gives "123" without a dangling point.
  return text.substr(0, point == std::string::npos || point >= 3 ? 3 : longest);
}

double ParseDecimal(std::string_view text) {
  const std::string_view blanks = " \t\r\n\f\v";
  const std::string_view original = text;
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  // If nothing is left, find_last_not_of returns npos and adding 1 wraps to 0, so no characters
  // are removed.
  text.remove_suffix(text.size() - std::min(text.find_last_not_of(blanks) + 1, text.size()));
  std::string digits;
  for (char c : text) {
    if (c != ',') digits += c;
  }
  // from_chars accepts no leading plus, so it is dropped; "+-5" keeps it and is refused.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.erase(0, 1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // All of the text must be used up, so "12x" throws, as does a number beyond the range of a
  // double.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument(fmt::format("\"{}\" is no number", original));
  }
  return value;
}

}  // namespace

const std::array<std::string_view, 31> BigNumber::sRank = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz",
};

BigNumber::BigNumber(std::string_view value, int /*radix*/) { *this = ParseFromCharacterFormat(value); }

bool BigNumber::operator>(const BigNumber& other) const {
  const int n = std::max(m, other.m);
  // 2 K against 1500: the latter reads 1.5 at exponent 1, so 2 K is greater.
  return Aligned(v, m, n) > Aligned(other.v, other.m, n);
}

bool BigNumber::operator<(const BigNumber& other) const {
  const int n = std::max(m, other.m);
  return Aligned(v, m, n) < Aligned(other.v, other.m, n);
}

BigNumber BigNumber::operator+(const BigNumber& other) const {
  const int n = std::max(m, other.m);
  // 1.5 K + 500 is 1.5 + 0.5 at exponent 1, giving 2 K.
  BigNumber sum(Aligned(v, m, n) + Aligned(other.v, other.m, n), n);
  sum.Normalize();
  return sum;
}

BigNumber BigNumber::operator-(const BigNumber& other) const {
  const int n = std::max(m, other.m);
  BigNumber difference(Aligned(v, m, n) - Aligned(other.v, other.m, n), n);
  difference.Normalize();
  return difference;
}

BigNumber BigNumber::operator*(const BigNumber& other) const {
  // 500 K x 4 K is 2000 at exponent 2, which Normalize turns into 2 at exponent 3, or 2 B.
  BigNumber product(v * other.v, Saturated(std::int64_t{m} + other.m));
  product.Normalize();
  return product;
}

BigNumber BigNumber::operator/(const BigNumber& other) const {
  const int n = std::max(m, other.m);
  // Once aligned, the exponents cancel, so the quotient starts at 0: 6 M / 2 K is 6 / 0.002 =
  // 3000, then 3 K.
  BigNumber quotient(Aligned(v, m, n) / Aligned(other.v, other.m, n), 0);
  quotient.Normalize();
  return quotient;
}

BigNumber BigNumber::pow(int exp) const {
  if (exp < 0) throw std::invalid_argument("Negative exponent");
  if (exp == 0) return {1, 0};
  if (v == 0 && m == 0) return *this;
  BigNumber power = *this;
  // Multiplies one factor at a time and shrinks the mantissa after each, so that it does not
  // overflow while the exponent grows: 2 K cubed goes from 2 at 1 to 4 at 2 to 8 at 3. A base of 1
  // stops after one round, however large exp is.
  for (int i = 1; i < exp; ++i) {
    const BigNumber before = power;
    power.m = Saturated(std::int64_t{power.m} + m);
    power.v *= v;
    while (power.v >= 1000 && std::isfinite(power.v)) {
      power.v /= 1000;
      power.m = Saturated(std::int64_t{power.m} + 1);
    }
    // Past these, further steps change nothing that can be written.
    const bool isStuck = power == before || !std::isfinite(power.v) || power.v == 0 ||
                         power.m == std::numeric_limits<int>::max() || power.m == std::numeric_limits<int>::min();
    if (isStuck) break;
  }
  power.Normalize();
  return power;
}

BigNumber BigNumber::Clamp(const BigNumber& value, const BigNumber& min, const BigNumber& max) {
  // The upper limit is tested first, so it can win when min is above max.
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

BigNumber BigNumber::sqrt() const {
  // An odd exponent lends one factor of 1000 to the mantissa so that the rest halves evenly: 4 K
  // becomes the root of 4000, about 63.2, at exponent 0. Negative odd exponents work out too: -1
  // gives -1.
  if (m % 2 != 0) return {std::sqrt(v * 1000), (m - 1) / 2};
  return {std::sqrt(v), m / 2};
}

int BigNumber::ToInt() const { return Truncated<int>(Scaled(v, m)); }

std::int64_t BigNumber::ToInt64() const { return Truncated<std::int64_t>(Scaled(v, m)); }

float BigNumber::ToFloat() const {
  const double value = Scaled(v, m);
  // Converting a finite double beyond the range of a float is undefined, so infinity with the same
  // sign is returned instead.
  if (std::isfinite(value) && std::abs(value) > FLT_MAX)
    return std::copysign(std::numeric_limits<float>::infinity(), value);
  return static_cast<float>(value);
}

double BigNumber::ToDouble() const { return Scaled(v, m); }

BigNumber BigNumber::RoundToInt() const {
  if (m < 0) throw std::out_of_range("RoundToInt: a negative number of decimal places");
  // Each power of 1000 makes three more decimals whole units: 1.2345678 K keeps three and becomes
  // 1.235 K, or 1235. Fifteen places are about all a double holds.
  return {Rounded(v, 3 * std::min(m, 5)), m};
}

void BigNumber::Normalize() {
  // 0.5 at exponent 1 becomes 500 at 0. Negative mantissas count as below 1 too, so -5 at exponent
  // 2 ends as -5000000 at 0. NaN fails both loop conditions and keeps its exponent.
  while (v < 1 && m > 0) {
    // Zero and minus infinity would only count the exponent down.
    if (v == 0 || !std::isfinite(v)) {
      m = 0;
      break;
    }
    v *= 1000;
    --m;
  }
  // Infinity would never drop below 1000, and the exponent must not pass the largest int.
  while (v >= 1000 && std::isfinite(v) && m < std::numeric_limits<int>::max()) {
    v /= 1000;
    ++m;
  }
}

std::string BigNumber::ToString() const {
  BigNumber shown = *this;
  shown.Normalize();
  // GetHashCode hashes this text, so changing the format changes the hashes as well.
  return Grouped(shown.v, shown.v < 10 ? 1 : 0) + Suffix(shown.m);
}

std::string BigNumber::ToString2() const {
  constexpr double kPlainLimit = 1e7;
  double plain = v;
  bool isPlain = m < 0 || (m == 0 && v < kPlainLimit);
  if (m > 0) {
    isPlain = true;
    // Writes out the value one power at a time and gives up at the limit: 9999 K reaches 9999000
    // and stays plain, while 12345 K passes it and is written "12.34M".
    for (int i = 0; i < m && isPlain; ++i) {
      plain *= 1000;
      isPlain = plain < kPlainLimit;
      // Zero would otherwise be multiplied as often as the exponent says, which may be billions of
      // times.
      if (plain == 0 || !std::isfinite(plain)) break;
    }
  }
  if (isPlain) return std::to_string(Truncated<std::int64_t>(plain));
  BigNumber shown = *this;
  shown.Normalize();
  return ShortMantissa(shown, 3, 5) + Suffix(shown.m);
}

std::string BigNumber::ToCharacterFormat() const {
  BigNumber shown = *this;
  shown.Normalize();
  const std::string number = ShortMantissa(shown, 2, 4);
  const bool hasSuffix = shown.m >= 0 && shown.m < static_cast<int>(sRank.size());
  // Beyond the suffixes the power of ten joins the number, so that the text still reads back.
  return hasSuffix ? number + " " + std::string(sRank[shown.m]) : number + Suffix(shown.m) + " ";
}

BigNumber BigNumber::ParseFromCharacterFormat(std::string_view s) {
  int m = 0;
  for (int index = 1; index < static_cast<int>(sRank.size()); ++index) {
    // The suffix is searched for anywhere, but its length is cut from the end, so it has to come
    // last. For "1.23 K" this leaves "1.23 ", whose blank ParseDecimal trims. Case matters.
    if (s.find(sRank[index]) != std::string_view::npos) {
      s.remove_suffix(sRank[index].size());
      m = index;
      break;
    }
  }
  // Not normalized: "1.5e93 " matches no suffix and comes back as 1.5e93 at exponent 0.
  return {ParseDecimal(s), m};
}

}  // namespace sashay
