#pragma once
// Number attributes of tinyxml2 elements written and read through
// formats/NumberText.h, so that they do not depend on the locale (tinyxml2's
// own SetAttribute and Query calls go through the C library's printf and
// scanf, which do).
#include <cstdint>
#include <optional>
#include <tinyxml2.h>

void SetIntAttribute(tinyxml2::XMLElement& element, const char* name, std::int32_t value);
// As FormatFloat writes it, but negative zero as "0".
void SetFloatAttribute(tinyxml2::XMLElement& element, const char* name, float value);

// Nothing when the attribute is absent or its text holds no such number.
std::optional<std::int32_t> IntAttribute(const tinyxml2::XMLElement& element, const char* name);
std::optional<std::int32_t> HashAttribute(const tinyxml2::XMLElement& element, const char* name);
std::optional<float> FloatAttribute(const tinyxml2::XMLElement& element, const char* name);
