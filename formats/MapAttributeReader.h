#pragma once
// Reading the attributes of one map element and reporting, as Warning lines
// of the read report, every value the reader has to replace: a missing
// attribute the editor always writes, text that is no number, text after a
// number, a value out of range.
#include "formats/ReadReport.h"
#include "host/Vector3.h"

#include <cstdint>
#include <string>
#include <tinyxml2.h>

// Whether a missing attribute is worth a Warning: the editor always writes
// the required ones, so their absence means a damaged or foreign file.
enum class Need { Required, Optional };

// At most 40 characters of a file's text, control characters shown as '?'.
std::string ShownText(const char* text);

class MapAttributeReader {
public:
    MapAttributeReader(const tinyxml2::XMLElement& element, ReadReport& report)
        : element_(element), report_(report), kind_(element.Name()) {}

    std::int32_t Int(const char* name, std::int32_t fallback, Need need);
    GameHash Hash(const char* name, GameHash fallback, Need need);
    float Float(const char* name, float fallback, Need need);
    bool Bool(const char* name, bool fallback, Need need);
    std::string Text(const char* name, Need need);
    // A number brought into [low, high] with a Warning.
    std::int32_t Clamped(const char* name, std::int32_t value, std::int32_t low, std::int32_t high);
    float Clamped(const char* name, float value, float low, float high);
    bool Has(const char* name) const { return element_.Attribute(name) != nullptr; }

    // A value outside what the catalogues know.
    void OutOfRange(const char* name, std::int32_t value, const std::string& used);
    void Report(const std::string& text) { report_.Add(Warning, "[Map] " + kind_ + " " + text); }

private:
    template <typename T, typename Parse, typename Format>
    T Number(const char* name, T fallback, Need need, Parse parse, Format format);
    template <typename T>
    T Missing(const char* name, T fallback, Need need, const std::string& shown);
    template <typename T>
    T Unreadable(const char* name, const char* text, T fallback, const std::string& shown);

    const tinyxml2::XMLElement& element_;
    ReadReport& report_;
    std::string kind_;
};
