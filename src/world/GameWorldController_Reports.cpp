// The developer report of a level's object list.
#include "world/GameWorldController.h"

#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <string>

namespace Hollowmark {

namespace {

// The lead byte fixes how many continuation bytes must follow (0 to 3), and each of those must
// have the bit form 10xxxxxx. A stray continuation byte or a lead byte of 0xF8 and up gets the
// marker 9 and fails at once. Empty text counts as valid.
bool ValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        // A sequence cut off by the end of the text fails here, before the inner loop could index
        // past it: a lone 0xC3 as the last of 5 bytes gives 4 + 1 >= 5.
        if (extra == 9 || (extra > 0 && i + extra >= text.size())) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// XML text must be UTF-8 without control characters: a name in the games' own code page is taken byte by byte as
// Latin-1, and control bytes become '?'.
std::string XmlText(const std::string& text) {
    // Decided once for the whole string, so a single malformed byte makes every byte from 0x80 up
    // go through the Latin-1 branch.
    const bool utf8 = ValidUtf8(text);
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Tested before the encoding matters, so tabs and line breaks also become '?' in both
        // cases.
        if (c < 0x20) {
            out += '?';
        } else if (c < 0x80 || utf8) {
            out += ch;
        } else {
            // Splits a Latin-1 byte into two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 |
            // 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The type of the value picks the pugixml overload of set, which formats numbers as text and
// copies strings, so a temporary's c_str() may be passed.
template <typename T> void Entry(pugi::xml_node& parent, const char* name, T value) {
    parent.append_child(name).text().set(value);
}

// pugixml may hand over the output in several chunks, so each call appends instead of replacing.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

// The parts are joined without adding a separator, so the result depends on PersistentDataPath
// ending in one.
std::string GameWorldController::ObjectReportPath() {
    return engine::files::PersistentDataPath() + "../_objectreport.xml";
}

// The document is built and serialised in memory first, then written with one call. Objects keep
// their index in objInfo, so gaps in the reported indices are entries that were filtered out.
void GameWorldController::CreateObjectReport(const ObjectLoader& objList, int ReportLevelNo) const {
    pugi::xml_document document;
    pugi::xml_node report = document.append_child("ObjectReport");
    report.append_attribute("level").set_value(ReportLevelNo);
    for (size_t o = 0; o < objList.objInfo.size(); ++o) {
        const int16_t inUse = objList.objInfo[o].InUseFlag;
        // Entries flagged 1 are always reported and entries flagged 0 only while ShowOnlyInUse is
        // off; any other flag value is left out either way.
        if (inUse == 1 || (inUse == 0 && !ShowOnlyInUse)) {
            WriteObjectXML(objList, report, static_cast<int>(o));
        }
    }
    StringWriter writer;
    document.save(writer, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string path = ObjectReportPath();
    // A failed write is only logged; the caller gets no result to test.
    if (!engine::files::WriteAllText(path, writer.text)) {
        engine::LogError("CreateObjectReport : the report could not be written to " + path);
    }
}

// The index must lie inside objInfo, as it is not checked here. The writer parameter is the parent
// node that receives the new Object element, not the StringWriter used for saving.
void GameWorldController::WriteObjectXML(const ObjectLoader& objList, pugi::xml_node& writer, int o) {
    const ObjectLoaderInfo& r = objList.objInfo[static_cast<size_t>(o)];
    pugi::xml_node object = writer.append_child("Object");
    Entry(object, "ObjectName", XmlText(ObjectLoader::UniqueObjectNameEditor(r)).c_str());
    Entry(object, "Index", o);
    // The cast settles on one overload of set whatever integer type the address has.
    Entry(object, "Address", static_cast<long long>(r.address));

    pugi::xml_node statics = object.append_child("StaticProperties");
    Entry(statics, "ItemID", r.item_id);
    Entry(statics, "InUse", r.InUseFlag);
    Entry(statics, "Flags", r.flags);
    Entry(statics, "Enchant", r.enchantment);
    Entry(statics, "DoorDir", r.doordir);
    Entry(statics, "Invis", r.invis);
    Entry(statics, "IsQuant", r.is_quant);
    Entry(statics, "Texture", r.texture);
    pugi::xml_node position = statics.append_child("Position");
    Entry(position, "ObjectTileX", r.ObjectTileX);
    Entry(position, "ObjectTileY", r.ObjectTileY);
    Entry(position, "heading", r.heading);
    Entry(position, "xpos", r.xpos);
    Entry(position, "ypos", r.ypos);
    Entry(position, "zpos", r.zpos);
    Entry(statics, "Quality", r.quality);
    Entry(statics, "Next", r.next);
    Entry(statics, "Owner", r.owner);
    Entry(statics, "Link", r.link);

    // Only indices 0 to 255 get the mobile section; object 256 ends after its static properties.
    if (o <= 255) {
        pugi::xml_node mobile = object.append_child("MobileProperties");
        // The table order is the element order in the report, and each string becomes an element
        // name, so it has to stay a valid XML name.
        const std::pair<const char*, int16_t> fields[] = {
            {"npc_hp", r.npc_hp},
            {"ProjectileHeadingMinor", r.ProjectileHeadingMinor},
            {"ProjectileHeadingMajor", r.ProjectileHeadingMajor},
            {"MobileUnk_0xA", r.MobileUnk_0xA},
            {"npc_goal", r.npc_goal},
            {"npc_gtarg", r.npc_gtarg},
            {"MobileUnk_0xB_12_F", r.MobileUnk_0xB_12_F},
            {"npc_level", r.npc_level},
            {"MobileUnk_0xD_4_FF", r.MobileUnk_0xD_4_FF},
            {"MobileUnk_0xD_12_1", r.MobileUnk_0xD_12_1},
            {"npc_talkedto", r.npc_talkedto},
            {"npc_attitude", r.npc_attitude},
            {"MobileUnk_0xF_0_3F", r.MobileUnk_0xF_0_3F},
            {"npc_height", r.npc_height},
            {"MobileUnk_0xF_C_F", r.MobileUnk_0xF_C_F},
            {"MobileUnk_0x11", r.MobileUnk_0x11},
            {"ProjectileSourceID", r.ProjectileSourceID},
            {"MobileUnk_0x13", r.MobileUnk_0x13},
            {"Projectile_Speed", r.Projectile_Speed},
            {"Projectile_Pitch", r.Projectile_Pitch},
            {"Projectile_Sign", r.Projectile_Sign},
            {"npc_voidanim", r.npc_voidanim},
            {"MobileUnk_0x15_4_1F", r.MobileUnk_0x15_4_1F},
            {"MobileUnk_0x16_0_F", r.MobileUnk_0x16_0_F},
            {"npc_yhome", r.npc_yhome},
            {"npc_xhome", r.npc_xhome},
            {"npc_heading", r.npc_heading},
            {"MobileUnk_0x18_5_7", r.MobileUnk_0x18_5_7},
            {"npc_hunger", r.npc_hunger},
            {"MobileUnk_0x19_6_3", r.MobileUnk_0x19_6_3},
            {"npc_whoami", r.npc_whoami},
        };
        for (const auto& [name, value] : fields) {
            Entry(mobile, name, static_cast<int>(value));
        }
    }
}

} // namespace Hollowmark
