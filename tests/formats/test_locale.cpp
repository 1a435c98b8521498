// The number texts do not change with the locale: under a locale whose
// decimal point is a comma, printf, scanf and the text streams change, the
// editor's files do not.
#include "formats/NumberText.h"
#include "formats/XmlNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>

namespace {

// A C locale with a comma as decimal point, when the system has one
// (tools: `localedef -i de_DE -f UTF-8 de_DE.UTF-8`).
const char* SetCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE",
                             "fr_FR", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            if (std::localeconv()->decimal_point[0] == ',')
                return name;
        }
    }
    std::setlocale(LC_ALL, "C");
    return nullptr;
}

class CommaCLocale : public testing::Test {
protected:
    void SetUp() override {
        name_ = SetCommaLocale();
        if (name_ == nullptr)
            GTEST_SKIP() << "no locale with a decimal comma is installed";
        // The locale bites: the C library writes and reads with a comma.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.8g", 1.5);
        ASSERT_STREQ(buffer, "1,5");
        float scanned = 0;
        ASSERT_EQ(std::sscanf("2.75", "%f", &scanned), 1);
        ASSERT_EQ(scanned, 2.0f);
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    const char* name_ = nullptr;
};

TEST_F(CommaCLocale, NumbersAreWrittenAndReadWithAPoint) {
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatFloat(-1234.5677f), "-1234.5677");
    EXPECT_EQ(FormatFloat(1e-5f), "9.9999997e-06");
    EXPECT_EQ(FormatInt(-1354153129), "-1354153129");
    EXPECT_EQ(ParseFloat("2.75"), 2.75f);
    EXPECT_EQ(ParseFloat("2,75"), 2.0f);
    EXPECT_EQ(ParseInt("1.234"), 1);
    EXPECT_EQ(ParseHash("2940814167"), -1354153129);
    EXPECT_EQ(FormatFloat(RoundTo4Decimals(12.3456789f)), "12.3457");
}

TEST_F(CommaCLocale, XmlAttributesRoundTripWithAPoint) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("Object");
    document.InsertEndChild(element);
    SetFloatAttribute(*element, "Position_x", 1234.5677f);
    SetFloatAttribute(*element, "Scale", 0.25f);
    SetIntAttribute(*element, "Hash", -1354153129);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    EXPECT_STREQ(printer.CStr(),
                 "<Object Position_x=\"1234.5677\" Scale=\"0.25\" Hash=\"-1354153129\"/>\n");
    EXPECT_EQ(FloatAttribute(*element, "Position_x"), 1234.5677f);
    EXPECT_EQ(FloatAttribute(*element, "Scale"), 0.25f);
    EXPECT_EQ(HashAttribute(*element, "Hash"), -1354153129);
    EXPECT_EQ(IntAttribute(*element, "Hash"), -1354153129);
    EXPECT_EQ(FloatAttribute(*element, "Missing"), std::nullopt);
}

// A C++ global locale with a comma changes every stream made afterwards
// (the way a text stream would print map coordinates); the rounding does
// not follow it.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(CommaStreamLocale, RoundingAndNumbersIgnoreTheGlobalStreamLocale) {
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    std::ostringstream probe;
    probe.setf(std::ios::fixed);
    probe.precision(4);
    probe << 12345.6789;
    EXPECT_EQ(probe.str(), "12.345,6789"); // the locale bites

    EXPECT_EQ(FormatFloat(RoundTo4Decimals(12345.6789f)), "12345.679");
    EXPECT_EQ(FormatFloat(RoundTo4Decimals(12.3456789f)), "12.3457");
    EXPECT_EQ(ParseFloat("12345.679"), 12345.679f);
    EXPECT_EQ(FormatInt(1234567), "1234567");
    std::locale::global(previous);
}

} // namespace
