/*
 * Checks a number kept as a mantissa `v` and an exponent `m` that counts thousands, so that its
 * value is v × 1000^m. Arithmetic, comparison, conversion and text are each tried at the points
 * where a carry, a cut digit or an extreme exponent could spoil the result. One value can have
 * several forms, such as 1000e0 and 1e1, so the tests compare `v` and `m` apart wherever the
 * normalized form matters.
 */
#include "framework/big_number.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sashay {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The mantissa may be off by rounding, but the exponent must match exactly: 1000e0 fails where 1e1
// is expected, although both are a thousand.
void ExpectNear(const BigNumber& actual, double v, int m) {
  EXPECT_NEAR(actual.v, v, 1e-9) << actual.v << "e" << actual.m;
  EXPECT_EQ(actual.m, m);
}

TEST(BigNumber, EqualityIsExactAndComparisonAligns) {
  const BigNumber thousand(1000.0, 0), oneK(1.0, 1);
  EXPECT_FALSE(thousand == oneK);
  EXPECT_FALSE(thousand >= oneK) << "aligned they are equal, so neither > nor ==";
  EXPECT_FALSE(thousand < oneK);
  EXPECT_TRUE(BigNumber(2.0, 1) > BigNumber(999.0, 0));
  EXPECT_TRUE(BigNumber(5.0, 0) <= BigNumber(5.0, 0));
  EXPECT_EQ(BigNumber(3.0, 1).max(BigNumber(2.0, 1)), BigNumber(3.0, 1));
  EXPECT_EQ(BigNumber::Clamp(BigNumber(9.0, 2), BigNumber(1.0, 0), BigNumber(1.0, 1)), BigNumber(1.0, 1));
  // The hash is the same for both forms of 1500, even though == tells such forms apart. Equal
  // hashes therefore do not mean equal keys.
  EXPECT_EQ(std::hash<BigNumber>()(BigNumber(1.5, 1)), std::hash<BigNumber>()(BigNumber(1500.0, 0)));
}

TEST(BigNumber, ArithmeticNormalizes) {
  ExpectNear(BigNumber(500.0, 0) + BigNumber(600.0, 0), 1.1, 1);
  ExpectNear(BigNumber(1.0, 1) - BigNumber(1.0, 1), 0, 0);
  ExpectNear(BigNumber(2.0, 1) * BigNumber(600.0, 2), 1.2, 4);
  ExpectNear(BigNumber(3.0, 2) / BigNumber(1.5, 1), 2, 1);
  ExpectNear(BigNumber(2.0, 1).pow(3), 8, 3);
  // 20^4 is 160000, which normalizes to 160 thousands; the mantissa may stay anywhere below 1000.
  ExpectNear(BigNumber(20.0, 0).pow(4), 160, 1);
  ExpectNear(BigNumber(7.0, 3).pow(0), 1, 0);
  EXPECT_THROW(BigNumber(2.0, 0).pow(-1), std::invalid_argument);
  // An odd exponent cannot be halved, so one factor of 1000 goes into the mantissa: 4e3 becomes
  // 4000e2, and its root is √4000 with exponent 1.
  ExpectNear(BigNumber(4.0, 3).sqrt(), std::sqrt(4000.0), 1);
  ExpectNear(BigNumber(9.0, 2).sqrt(), 3, 1);
  BigNumber stored(1.0, 0);
  // Changes the number in place: 1 + 999 reaches 1000 and carries to 1e1.
  stored.addPermanent(BigNumber(999.0, 0));
  ExpectNear(stored, 1, 1);
}

TEST(BigNumber, ConversionsScaleTruncateAndSaturate) {
  // 1.2345 thousands are 1234.5, and the fraction is cut toward zero, as -2.9 to -2 shows. Values
  // beyond the integer range stop at its nearest end, and NaN gives 0.
  EXPECT_EQ(BigNumber(1.2345, 1).ToInt(), 1234);
  EXPECT_EQ(BigNumber(-2.9, 0).ToInt(), -2);
  EXPECT_EQ(BigNumber(5.0, 9).ToInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(BigNumber(-5.0, 9).ToInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(BigNumber(kNaN, 0).ToInt(), 0);
  EXPECT_EQ(BigNumber(1.0, 200).ToFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(BigNumber(1.0, 2000000000).ToInt64(), std::numeric_limits<std::int64_t>::max());
  // Rounds the whole value, not the mantissa: 1234.56789 becomes 1235, stored as 1.235e1.
  ExpectNear(BigNumber(1.23456789, 1).RoundToInt(), 1.235, 1);
  EXPECT_THROW(BigNumber(1.0, -1).RoundToInt(), std::out_of_range);
}

TEST(BigNumber, Texts) {
  struct Case {
    BigNumber value;
    const char *string, *string2, *characters;
  };
  // The three formats differ in digits and spacing. For 12345678, ToString gives no decimals,
  // ToString2 cuts 12.345678 to 12.34, and the character format keeps three digits and puts a
  // space before the suffix, even an empty one. Suffixes end at zz for exponent 30; exponent 31 is
  // written as a power of ten, 31 × 3 = 93.
  const Case cases[] = {
      {BigNumber(1.1, 1), "1.1K", "1100", "1.1 K"},
      {BigNumber(0.5, 1), "500", "500", "500 "},
      {BigNumber(0.0, 2), "0.0", "0", "0 "},
      {BigNumber(12345678.0), "12M", "12.34M", "12.3 M"},
      {BigNumber(1e10), "10B", "10B", "10 B"},
      {BigNumber(9999999.0), "10.0M", "9999999", "10 M"},
      {BigNumber(1234.0), "1.2K", "1234", "1.23 K"},
      {BigNumber(2.5, 30), "2.5zz", "2.5zz", "2.5 zz"},
      {BigNumber(1.5, 31), "1.5e93", "1.5e93", "1.5e93 "},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(test.value.ToString(), test.string) << test.value.v << "e" << test.value.m;
    EXPECT_EQ(test.value.ToString2(), test.string2) << test.value.v << "e" << test.value.m;
    EXPECT_EQ(test.value.ToCharacterFormat(), test.characters) << test.value.v << "e" << test.value.m;
  }
}

TEST(BigNumber, CharacterFormatReadsBack) {
  for (const BigNumber value : {BigNumber(1234.0), BigNumber(7.891, 5), BigNumber(42.0), BigNumber(3.14159, 30)}) {
    const BigNumber read = BigNumber::ParseFromCharacterFormat(value.ToCharacterFormat());
    BigNumber normalized = value;
    normalized.Normalize();
    EXPECT_EQ(read.m, normalized.m) << value.ToCharacterFormat();
    // The text keeps three digits, so 1.234 comes back as 1.23; the tolerance covers that loss.
    EXPECT_NEAR(read.v, normalized.v, 0.01) << value.ToCharacterFormat();
  }
  const BigNumber beyond = BigNumber::ParseFromCharacterFormat(BigNumber(1.5, 31).ToCharacterFormat());
  EXPECT_DOUBLE_EQ(beyond.ToDouble(), 1.5e93);
  EXPECT_EQ(BigNumber::ParseFromCharacterFormat(" 5 "), BigNumber(5.0, 0));
  EXPECT_EQ(BigNumber("2.5 aa"), BigNumber(2.5, 5));
  EXPECT_THROW(BigNumber::ParseFromCharacterFormat("lots"), std::invalid_argument);
  EXPECT_THROW(BigNumber::ParseFromCharacterFormat("K"), std::invalid_argument);
}

// None of these may hang or read past the suffixes.
TEST(BigNumber, InfinityNaNAndZeroDivisionStayBounded) {
  const BigNumber infinite(kInf, 3), notANumber(kNaN, 2), huge(1.0, std::numeric_limits<int>::max());
  const BigNumber quotient = BigNumber(1.0, 0) / BigNumber::ZERO();
  EXPECT_TRUE(std::isinf(quotient.v));
  EXPECT_TRUE(std::isnan((BigNumber::ZERO() / BigNumber::ZERO()).v));
  // Comparing exponents alone would put the infinite value, with its exponent of 3, below the huge
  // one.
  EXPECT_TRUE(infinite > huge);
  EXPECT_EQ(infinite.ToString(), "InfinityB");
  EXPECT_EQ(notANumber.ToString2(), "NaNM");
  // Adding the two exponents would overflow an int, so the result stays at the largest one.
  EXPECT_EQ((huge * huge).m, std::numeric_limits<int>::max());
  EXPECT_EQ(huge.pow(1000000000).m, std::numeric_limits<int>::max());
  EXPECT_EQ(BigNumber(-3.0, std::numeric_limits<int>::max()).ToString(), "-Infinity");
  EXPECT_EQ(BigNumber(0.0, std::numeric_limits<int>::max()).ToString2(), "0");
  // The gap between these exponents, 0 minus the lowest int, does not fit in an int either.
  EXPECT_EQ((BigNumber(kInf, 0) + BigNumber(1.0, std::numeric_limits<int>::min())).ToString(), "Infinity");
  EXPECT_EQ(BigNumber(2.0, -2).ToString(), "2.0e-6");
}

}  // namespace
}  // namespace sashay
