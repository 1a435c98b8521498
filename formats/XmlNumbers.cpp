#include "formats/XmlNumbers.h"

#include "formats/NumberText.h"

void SetIntAttribute(tinyxml2::XMLElement& element, const char* name, std::int32_t value) {
    element.SetAttribute(name, FormatInt(value).c_str());
}

void SetFloatAttribute(tinyxml2::XMLElement& element, const char* name, float value) {
    // Negative zero (a coordinate of -0.00001 rounded, a sign flipped at 0)
    // is written 0, never "-0".
    element.SetAttribute(name, FormatFloat(value == 0.0f ? 0.0f : value).c_str());
}

std::optional<std::int32_t> IntAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text == nullptr ? std::nullopt : ParseInt(text);
}

std::optional<std::int32_t> HashAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text == nullptr ? std::nullopt : ParseHash(text);
}

std::optional<float> FloatAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text == nullptr ? std::nullopt : ParseFloat(text);
}
