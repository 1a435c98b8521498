#include "formats/CatalogueDocuments.h"

#include "formats/XmlNumbers.h"
#include "host/Log.h"

namespace {

std::string TextAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text != nullptr ? text : "";
}

// The name of a node as it shows in the log: elements by their name, the
// other kinds (declaration, comment, text) by their value.
std::string NodeName(const tinyxml2::XMLNode& node) {
    const char* value = node.Value();
    return value != nullptr ? value : "";
}

} // namespace

PickupCatalogueReading ReadPickupDocument(tinyxml2::XMLError parsed,
                                          const tinyxml2::XMLDocument& document) {
    PickupCatalogueReading reading;
    ReadReport& report = reading.report;
    if (parsed != tinyxml2::XML_SUCCESS) {
        report.AddErrorBlock({"| Could not parse Pickups.xml",
                              "| Error code:" + std::to_string(static_cast<int>(parsed))});
        report.windows.push_back("Failed to load Pickups.xml Please make sure the file exist");
        return reading;
    }
    const tinyxml2::XMLNode* first = document.FirstChild();
    const tinyxml2::XMLElement* root = first != nullptr ? first->ToElement() : nullptr;
    if (root == nullptr || std::string(root->Name()) != "List") {
        report.AddErrorBlock({"Pickups.xml - Expected List to be the root. Root is: " +
                              (first != nullptr ? NodeName(*first) : std::string())});
        report.windows.push_back("Failed to load pickups.xml, the root is not correct check that "
                                 "the xml markup is correct.");
        return reading;
    }
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("PickupObject");
         item != nullptr; item = item->NextSiblingElement("PickupObject")) {
        PickupCatalogueEntry entry;
        entry.PickupHash = HashAttribute(*item, "PickupHash").value_or(0);
        entry.ModelHash = HashAttribute(*item, "ModelHash").value_or(0);
        entry.DisplayName = TextAttribute(*item, "DisplayName");
        if (entry.PickupHash != 0 && entry.ModelHash != 0) {
            reading.entries.push_back(std::move(entry));
            continue;
        }
        report.AddErrorBlock({"Pickups.xml - An item with invalid hash was not loded"});
    }
    return reading;
}

EffectCatalogueReading ReadEffectDocument(tinyxml2::XMLError parsed,
                                          const tinyxml2::XMLDocument& document) {
    EffectCatalogueReading reading;
    if (parsed != tinyxml2::XML_SUCCESS) {
        reading.report.Add(Error, "Could not parse effects.xml | Error code:" +
                                      std::to_string(static_cast<int>(parsed)));
        return reading;
    }
    // Any element may be the root, but it has to come first: a declaration
    // or comment in its place has no effects to read and is said so.
    const tinyxml2::XMLNode* first = document.FirstChild();
    const tinyxml2::XMLElement* root = first != nullptr ? first->ToElement() : nullptr;
    if (root == nullptr) {
        reading.report.Add(Error,
                           "effects.xml could not be parsed because a root element is not found.");
        return reading;
    }
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("Effect"); item != nullptr;
         item = item->NextSiblingElement("Effect")) {
        reading.entries.push_back({TextAttribute(*item, "DisplayName"),
                                   TextAttribute(*item, "asset"), TextAttribute(*item, "effect")});
    }
    return reading;
}
