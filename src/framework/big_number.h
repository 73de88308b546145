#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sashay {

// A number of very wide range: v x 1000^m, written with a suffix for each power of 1000 (K, M, B, T, then aa to
// zz). The arithmetic normalizes its results (1 <= v < 1000, or m = 0 and v < 1000); construction does not, and
// equality compares v and m as they are. Infinity and NaN pass through without hanging, and an exponent beyond
// the suffixes is written as a power of ten ("1.5e93").
class BigNumber {
 public:
  static const std::array<std::string_view, 31> sRank;

  double v = 0;
  int m = 0;

  BigNumber() = default;
  BigNumber(std::int64_t value) : v(static_cast<double>(value)) {}
  BigNumber(std::uint64_t value) : v(static_cast<double>(value)) {}
  BigNumber(std::int32_t value) : v(value) {}
  BigNumber(std::uint32_t value) : v(value) {}
  BigNumber(float value) : v(value) {}
  BigNumber(double value) : v(value) {}
  BigNumber(double _v, int _m) : v(_v), m(_m) {}
  // As ParseFromCharacterFormat; the radix is not used.
  explicit BigNumber(std::string_view value, int radix = 10);

  static BigNumber ZERO() { return {}; }
  static BigNumber ParseFromDouble(double d) { return d; }
  void Init(std::uint64_t value) { *this = BigNumber(value); }

  bool operator==(const BigNumber& other) const { return m == other.m && v == other.v; }
  bool Equals(const BigNumber& other) const { return *this == other; }
  // Compares after bringing both to the larger exponent.
  bool operator>(const BigNumber& other) const;
  bool operator<(const BigNumber& other) const;
  bool operator>=(const BigNumber& other) const { return *this == other || *this > other; }
  bool operator<=(const BigNumber& other) const { return *this == other || *this < other; }

  BigNumber operator+(const BigNumber& other) const;
  BigNumber operator-(const BigNumber& other) const;
  BigNumber operator*(const BigNumber& other) const;
  // Dividing by zero gives infinity or NaN.
  BigNumber operator/(const BigNumber& other) const;

  BigNumber addPermanent(const BigNumber& other) { return *this = *this + other; }
  BigNumber subtractPermanent(const BigNumber& other) { return *this = *this - other; }
  BigNumber multiplyPermanent(const BigNumber& other) { return *this = *this * other; }
  BigNumber dividePermanent(const BigNumber& other) { return *this = *this / other; }
  // std::invalid_argument "Negative exponent" when exp < 0.
  BigNumber pow(int exp) const;
  BigNumber powPernament(int exp) { return *this = pow(exp); }

  BigNumber max(const BigNumber& bi) const { return *this > bi ? *this : bi; }
  BigNumber min(const BigNumber& bi) const { return *this < bi ? *this : bi; }
  static BigNumber Clamp(const BigNumber& value, const BigNumber& min, const BigNumber& max);

  // Not normalized.
  BigNumber sqrt() const;
  BigNumber sqrtPermanent() { return *this = sqrt(); }
  BigNumber multiplyWithFloat(float f) const { return {v * f, m}; }
  BigNumber multiplyInt(std::int64_t i) const { return {v * static_cast<double>(i), m}; }
  BigNumber multiplyWithFloatPernament(float f) { return *this = multiplyWithFloat(f); }
  // The flag changes nothing.
  BigNumber multiplyIntPernament(std::int64_t i, bool /*isReleaseVal*/ = false) { return *this = multiplyInt(i); }
  BigNumber CopyData(const BigNumber& val) { return *this = val; }

  // The whole value; the integer kinds truncate toward zero and saturate.
  int ToInt() const;
  std::int64_t ToInt64() const;
  float ToFloat() const;
  double ToDouble() const;
  // v to 3 x min(m, 5) decimal places, ties to even. std::out_of_range for a negative exponent.
  BigNumber RoundToInt() const;

  void Normalize();
  // One decimal below 10, none above: "1.1K", "500", "0.0".
  std::string ToString() const;
  // Plain digits below 10,000,000, else three significant places and a suffix: "9999999", "12.34M", "10B".
  std::string ToString2() const;
  // Two decimals, a blank and the suffix: "1.23 K", and "5 " without one.
  std::string ToCharacterFormat() const;
  // Reads what ToCharacterFormat writes. std::invalid_argument for text that is no number.
  static BigNumber ParseFromCharacterFormat(std::string_view s);

  std::size_t GetHashCode() const { return std::hash<std::string>()(ToString()); }
};

}  // namespace sashay

template <>
struct std::hash<sashay::BigNumber> {
  std::size_t operator()(const sashay::BigNumber& number) const { return number.GetHashCode(); }
};
