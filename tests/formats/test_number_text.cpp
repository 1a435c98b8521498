// Number texts of the editor's XML files: "%d" and "%.8g" written, "%d",
// "%f" and hashes read, and the four-decimal rounding of map coordinates.
#include "formats/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>
#include <random>
#include <sstream>

namespace {

std::string Printf(const char* format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Finite floats of every magnitude, both signs, and the awkward ones.
std::vector<float> SampleFloats() {
    std::vector<float> values = {
        0.0f,       -0.0f,       1.0f,         -1.0f,    0.5f,     50.0f,   116.0f,  0.1f,
        1.2345679f, 12.3456789f, 123456.789f,  1e-5f,    1e-30f,   FLT_MIN, FLT_MAX, -FLT_MAX,
        1e8f,       99999999.0f, 123456789.0f, 3.0e-45f, -2.5e-3f, 4096.0f, 0.00004f};
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::uint32_t> bits;
    while (values.size() < 20000) {
        float f = std::bit_cast<float>(bits(random));
        if (std::isfinite(f))
            values.push_back(f);
    }
    std::uniform_real_distribution<float> coordinate(-10000.0f, 10000.0f);
    for (int i = 0; i < 5000; ++i)
        values.push_back(coordinate(random));
    return values;
}

TEST(FormatInt, WritesSignedDecimals) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {-1, "-1"},
                          {116, "116"},
                          {INT32_MAX, "2147483647"},
                          {INT32_MIN, "-2147483648"},
                          {static_cast<std::int32_t>(0xAF494357u), "-1354153129"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatInt(c.value), c.text) << c.value;
}

TEST(FormatFloat, MatchesPrintfPercentPoint8gInTheCLocale) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (float f : SampleFloats())
        ASSERT_EQ(FormatFloat(f), Printf("%.8g", f)) << std::bit_cast<std::uint32_t>(f);
    EXPECT_EQ(FormatFloat(1.0f), "1");
    EXPECT_EQ(FormatFloat(123456.789f), "123456.79");
    EXPECT_EQ(FormatFloat(-0.0f), "-0");
    EXPECT_EQ(FormatFloat(1e-5f), "9.9999997e-06");
}

// "%.8g" keeps eight digits, so not every float comes back exactly; what
// comes back is what scanf's "%f" reads from the same text.
TEST(ParseFloat, ReadsWhatItsFormatWritesAsScanfWould) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    int exact = 0;
    std::vector<float> samples = SampleFloats();
    for (float f : samples) {
        std::string text = FormatFloat(f);
        float scanned = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%f", &scanned), 1);
        std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(scanned))
            << text;
        exact += *back == f;
    }
    EXPECT_GT(exact, static_cast<int>(samples.size() * 9 / 10));
    EXPECT_EQ(ParseFloat(FormatFloat(1.2345679f)), 1.2345679f);
}

TEST(ParseFloat, ReadsLikeScanfPercentFAndRefusesWhatIsNoFiniteNumber) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {{"1.5", 1.5f},
                          {"  2", 2.0f},
                          {"\t-0.25", -0.25f},
                          {"+3", 3.0f},
                          {".5", 0.5f},
                          {"5.", 5.0f},
                          {"1e3", 1000.0f},
                          {"2.5E-1", 0.25f},
                          {"1,5", 1.0f},
                          {"12abc", 12.0f},
                          {"0x1.8p1", 3.0f},
                          {"0x", 0.0f},
                          {"0x-1", 0.0f},
                          {"0Xnan1", 0.0f},
                          {"0xinf", 0.0f},
                          {"0x.8", 0.5f},
                          {"0x1p-149", 1.4e-45f},
                          {"0xg", 0.0f},
                          {"0X.1p+-8685e", 0.0625f},
                          {"0x1p+-5", 1.0f},
                          {"0x1p-+5", 1.0f},
                          {".0000000000000000000000000000000000000000000000000001", 0.0f},
                          {"0.00001e-45", 0.0f},
                          {"100000000000000000000000000000000000000000", std::nullopt},
                          {"0.001e42", std::nullopt},
                          {"1e-50", 0.0f},
                          {"-1e-50", 0.0f},
                          {"0x1p-200", 0.0f},
                          {"3.4028235e38", FLT_MAX},
                          {"3.40282355e38", FLT_MAX},
                          {"3.4028236e38", std::nullopt},
                          {"3.5e38", std::nullopt},
                          {"1e39", std::nullopt},
                          {"-1e39", std::nullopt},
                          {"nan", std::nullopt},
                          {"inf", std::nullopt},
                          {"-infinity", std::nullopt},
                          {"abc", std::nullopt},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {"--1", std::nullopt},
                          {"+-1", std::nullopt},
                          {"e5", std::nullopt},
                          {" ", std::nullopt},
                          {".", std::nullopt}};
    for (const Case& c : cases) {
        std::optional<float> read = ParseFloat(c.text);
        EXPECT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (read && c.value) {
            EXPECT_EQ(*read, *c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ParseInt, ReadsLikeScanfPercentDWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"116", 116},
                          {" 42", 42},
                          {"\n\t7", 7},
                          {"+7", 7},
                          {"-0", 0},
                          {"1.9", 1},
                          {"12abc", 12},
                          {"0x10", 0},
                          {"2147483647", INT32_MAX},
                          {"-2147483648", INT32_MIN},
                          {"000000000000000000012", 12},
                          {"2147483648", std::nullopt},
                          {"-2147483649", std::nullopt},
                          {"99999999999999999999999", std::nullopt},
                          {"2940814167", std::nullopt},
                          {"abc", std::nullopt},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {"- 5", std::nullopt},
                          {"--5", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseHash, ReadsSignedAndUnsignedDecimalsAsTheSameThirtyTwoBits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"-1354153129", static_cast<std::int32_t>(0xAF494357u)},
                          {"2940814167", static_cast<std::int32_t>(0xAF494357u)},
                          {"4294967295", -1},
                          {"2147483648", INT32_MIN},
                          {"-2147483648", INT32_MIN},
                          {"12", 12},
                          {"4294967296", std::nullopt},
                          {"-2147483649", std::nullopt},
                          {"hash", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseHash(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundTo4Decimals, KeepsFourDecimalsAsATextStreamAndAFloatParseWould) {
    struct Case {
        float value;
        const char* written;
    };
    const Case cases[] = {{12.3456789f, "12.3457"},  {0.00004f, "0"},   {123456.789f, "123456.79"},
                          {-1.00006f, "-1.0001"},    {1.0f, "1"},       {-0.00004f, "-0"},
                          {1234.5678f, "1234.5677"}, {99.99999f, "100"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(RoundTo4Decimals(c.value)), c.written) << c.value;

    for (float f : SampleFloats()) {
        if (std::fabs(f) > 1e30f)
            continue; // the stream's text of huge values is long but the same rule
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.setf(std::ios::fixed);
        out.precision(4);
        out << static_cast<double>(f);
        float expected = std::stof(out.str());
        ASSERT_EQ(std::bit_cast<std::uint32_t>(RoundTo4Decimals(f)),
                  std::bit_cast<std::uint32_t>(expected))
            << out.str();
    }
}

TEST(NumberText, LeadingNumbersTellWhetherTextFollowsAndReadADecimalComma) {
    struct IntCase {
        const char* text;
        std::optional<std::int32_t> value;
        bool whole;
    };
    const IntCase ints[] = {
        {"12", 12, true},    {" -7 \t", -7, true},        {"4abc", 4, false},
        {"1.5", 1, false},   {"1e3", 1, false},           {"0x10", 0, false},
        {"10,5", 10, false}, {"abc", std::nullopt, true}, {"", std::nullopt, true},
    };
    for (const IntCase& c : ints) {
        auto read = ParseLeadingInt(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->value, *c.value) << c.text;
            EXPECT_EQ(read->whole, c.whole) << c.text;
        }
    }
    auto hash = ParseLeadingHash("2940814167x");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->value, -1354153129);
    EXPECT_FALSE(hash->whole);

    struct FloatCase {
        const char* text;
        float value;
        bool whole;
    };
    const FloatCase floats[] = {
        {"10,5", 10.5f, true},     {"-0,25", -0.25f, true}, {" 3,75 ", 3.75f, true},
        {"1.5", 1.5f, true},       {"1,5,5", 1.5f, false},  {"1.5,5", 1.5f, false},
        {"1e3,5", 1000.0f, false}, {"2m", 2.0f, false},     {"0x10", 16.0f, true},
        {"7,", 7.0f, true},
    };
    for (const FloatCase& c : floats) {
        auto read = ParseLeadingFloat(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->value, c.value) << c.text;
        EXPECT_EQ(read->whole, c.whole) << c.text;
    }
    EXPECT_FALSE(ParseLeadingFloat(",5")) << "no number before the comma";
    EXPECT_EQ(ParseFloat("10,5"), 10.0f) << "the scanf reader itself is unchanged";
}

} // namespace
