#include "formats/MapElementIO.h"

void WriteMapValue(tinyxml2::XMLElement& element, const char* name, MapValueKind kind,
                   const MapValue& value) {
    switch (kind) {
    case MapValueKind::Int:
    case MapValueKind::Hash:
        SetIntAttribute(element, name, std::get<std::int32_t>(value));
        break;
    case MapValueKind::Float:
        SetFloatAttribute(element, name, std::get<float>(value));
        break;
    case MapValueKind::Rounded:
        SetFloatAttribute(element, name, RoundTo4Decimals(std::get<float>(value)));
        break;
    case MapValueKind::Bool:
        element.SetAttribute(name, std::get<bool>(value));
        break;
    case MapValueKind::Text:
        element.SetAttribute(name, std::get<std::string>(value).c_str());
        break;
    }
}

namespace {

MapValue ReadRaw(MapAttributeReader& in, const char* name, MapValueKind kind, Need need,
                 const MapValue& fallback) {
    switch (kind) {
    case MapValueKind::Int:
        return in.Int(name, std::get<std::int32_t>(fallback), need);
    case MapValueKind::Hash:
        return in.Hash(name, std::get<std::int32_t>(fallback), need);
    case MapValueKind::Float:
    case MapValueKind::Rounded:
        return in.Float(name, std::get<float>(fallback), need);
    case MapValueKind::Bool:
        return in.Bool(name, std::get<bool>(fallback), need);
    case MapValueKind::Text:
        return in.Text(name, need);
    }
    return fallback;
}

} // namespace

std::optional<MapReadValue> ReadMapValue(MapAttributeReader& in, const char* name,
                                         MapValueKind kind, MapRead read, const MapValue& fallback,
                                         const MapRange& range) {
    if (read == MapRead::NotRead || (read == MapRead::IfPresent && !in.Has(name)))
        return std::nullopt;
    const Need need =
        read == MapRead::Optional || read == MapRead::IfPresent ? Need::Optional : Need::Required;
    MapReadValue result{ReadRaw(in, name, kind, need, fallback)};
    switch (range.kind) {
    case MapRange::Kind::None:
        break;
    case MapRange::Kind::Int: {
        const std::int32_t value = std::get<std::int32_t>(result.value);
        const std::int32_t used = in.Clamped(name, value, range.intLow, range.intHigh);
        result.replaced = used != value;
        result.value = used;
        break;
    }
    case MapRange::Kind::Float: {
        const float value = std::get<float>(result.value);
        const float used = in.Clamped(name, value, range.floatLow, range.floatHigh);
        result.replaced = used != value;
        result.value = used;
        break;
    }
    case MapRange::Kind::Known: {
        const std::int32_t value = std::get<std::int32_t>(result.value);
        if (!range.known(value)) {
            in.OutOfRange(name, value, range.replacementText);
            result.value = range.replacement;
            result.replaced = true;
        }
        break;
    }
    }
    return result;
}
