#include "formats/XmlNumbers.h"

#include "formats/NumberText.h"

void SetIntAttribute(tinyxml2::XMLElement& element, const char* name, std::int32_t value) {
    element.SetAttribute(name, FormatInt(value).c_str());
}

void SetFloatAttribute(tinyxml2::XMLElement& element, const char* name, float value) {
    element.SetAttribute(name, FormatFloat(value).c_str());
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
