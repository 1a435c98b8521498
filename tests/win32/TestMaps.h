#pragma once
// The map documents the Windows saving tests save and load: a creator and
// that many objects, as the editor prints a map.
#include "formats/SafeSave.h"

#include <tinyxml2.h>

#include <string>

inline std::string MapText(const std::string& creator, int objects) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("Map");
    document.InsertEndChild(root);
    tinyxml2::XMLElement* meta = document.NewElement("MapMeta");
    meta->SetAttribute("Creator", creator.c_str());
    root->InsertEndChild(meta);
    for (int i = 0; i < objects; ++i) {
        tinyxml2::XMLElement* object = document.NewElement("Object");
        object->SetAttribute("Hash", -1354153129);
        object->SetAttribute("Position_x", i);
        root->InsertEndChild(object);
    }
    return PrintDocument(document);
}
