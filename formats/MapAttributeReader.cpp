#include "formats/MapAttributeReader.h"

#include "formats/NumberText.h"

std::string ShownText(const char* text) {
    std::string shown;
    for (const char* c = text; *c != '\0' && shown.size() < 40; ++c) {
        unsigned char u = static_cast<unsigned char>(*c);
        shown += (u < 0x20 || u == 0x7F) ? '?' : *c;
    }
    return shown;
}

namespace {
std::string FloatText(float value) {
    return FormatFloat(value);
}
} // namespace

std::int32_t MapAttributeReader::Int(const char* name, std::int32_t fallback, Need need) {
    return Number<std::int32_t>(name, fallback, need, ParseLeadingInt, FormatInt);
}

GameHash MapAttributeReader::Hash(const char* name, GameHash fallback, Need need) {
    return Number<GameHash>(name, fallback, need, ParseLeadingHash, FormatInt);
}

float MapAttributeReader::Float(const char* name, float fallback, Need need) {
    return Number<float>(name, fallback, need, ParseLeadingFloat, FloatText);
}

bool MapAttributeReader::Bool(const char* name, bool fallback, Need need) {
    const char* text = element_.Attribute(name);
    if (text == nullptr)
        return Missing(name, fallback, need, fallback ? "true" : "false");
    bool value = fallback;
    if (element_.QueryBoolAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return Unreadable(name, text, fallback, fallback ? "true" : "false");
    return value;
}

std::string MapAttributeReader::Text(const char* name, Need need) {
    const char* text = element_.Attribute(name);
    if (text == nullptr)
        return Missing(name, std::string(), need, "\"\"");
    return text;
}

std::int32_t MapAttributeReader::Clamped(const char* name, std::int32_t value, std::int32_t low,
                                         std::int32_t high) {
    if (value >= low && value <= high)
        return value;
    const std::int32_t used = value < low ? low : high;
    OutOfRange(name, value, FormatInt(used));
    return used;
}

float MapAttributeReader::Clamped(const char* name, float value, float low, float high) {
    if (value >= low && value <= high)
        return value;
    const float used = value < low ? low : high;
    report_.Add(Warning, "[Map] " + kind_ + " " + name + " " + FloatText(value) +
                             " is out of range, using " + FloatText(used));
    return used;
}

void MapAttributeReader::OutOfRange(const char* name, std::int32_t value, const std::string& used) {
    report_.Add(Warning, "[Map] " + kind_ + " " + name + " " + FormatInt(value) +
                             " is out of range, using " + used);
}

// The number at the start of the text; text after it (but white space) is
// reported and the number kept, as maps have always read it.
template <typename T, typename Parse, typename Format>
T MapAttributeReader::Number(const char* name, T fallback, Need need, Parse parse, Format format) {
    const char* text = element_.Attribute(name);
    if (text == nullptr)
        return Missing(name, fallback, need, format(fallback));
    auto read = parse(text);
    if (!read)
        return Unreadable(name, text, fallback, format(fallback));
    if (!read->whole)
        report_.Add(Warning, "[Map] " + kind_ + " " + name + " \"" + ShownText(text) +
                                 "\" has more than a number, using " + format(read->value));
    return read->value;
}

template <typename T>
T MapAttributeReader::Missing(const char* name, T fallback, Need need, const std::string& shown) {
    if (need == Need::Required)
        report_.Add(Warning, "[Map] " + kind_ + " without " + name + ", using " + shown);
    return fallback;
}

template <typename T>
T MapAttributeReader::Unreadable(const char* name, const char* text, T fallback,
                                 const std::string& shown) {
    report_.Add(Warning, "[Map] " + kind_ + " " + name + " \"" + ShownText(text) +
                             "\" is not readable, using " + shown);
    return fallback;
}
