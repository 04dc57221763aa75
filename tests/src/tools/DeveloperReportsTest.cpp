/*
 * Runs the two developer reports on small data sets built in memory and compares the files they
 * write with expected text. The object report turns a list of object records into XML, taking the
 * names from a strings file loaded first. The archive dump reads an archive below the model's
 * BasePath and writes a table or plain text, depending on a switch. Both write to the folder above
 * the persistent data path, which the fixture points into a temporary folder, so that path must be
 * set before a report runs.
 */
#include "tools/WhatTheHellIsSCD_ARK.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/StringsPakWriter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

using Hollowmark::GameWorldController;
using Hollowmark::ObjectLoader;
using Hollowmark::WhatTheHellIsSCD_ARK;

namespace {

// Reports go to the folder above the app's data folder: here a folder of the test's own.
class DeveloperReports : public EngineTest {
protected:
    // The data path is a "data/" folder inside the temporary one, so reports land directly in
    // dir.Path(). Members are initialised before this body runs, so savedData already holds the
    // old path when it is replaced.
    DeveloperReports() { engine::files::SetPersistentDataPath(dir.Path() + "data/"); }
    ~DeveloperReports() override { engine::files::SetPersistentDataPath(savedData); }

    // Returns "?" for a file that does not exist, which keeps it apart from a report that was
    // written but is empty.
    std::string Report(const std::string& name) { return engine::files::ReadAllText(dir.Path() + name).value_or("?"); }

    std::string savedData = engine::files::PersistentDataPath();
    testing_support::TempDir dir;
};

// Builds one archive block: a header of 326 bytes and then the row bytes. The row count goes into
// byte 0 and is independent of the bytes passed, so a block can claim 1 row and carry a row and a
// half. It has to fit in one byte.
std::vector<uint8_t> Block(int rows, std::vector<uint8_t> rowBytes) {
    std::vector<uint8_t> data(326, 0);
    data[0] = static_cast<uint8_t>(rows);
    // Marks bytes 1 and 323, the first and last header bytes that the text dump prints. Both ends
    // of that range are then visible in the report.
    data[1] = 17;
    data[323] = 9;
    data.insert(data.end(), rowBytes.begin(), rowBytes.end());
    return data;
}

} // namespace

TEST_F(DeveloperReports, theObjectReportListsTheRecordsInUseAsEscapedXml) {
    fixtures::StringsPakWriter pak;
    // Item numbers index this list, and the door below uses number 300, so 301 names are the
    // fewest that cover it.
    std::vector<std::string> names(301, "a_thing");
    // Tries the name clean-up and the escaping together. Underscores become spaces and the part
    // from "&" on is dropped, then "<" and ">" are escaped while both kinds of quote stay plain.
    // The record number follows in four digits, as in "_0000".
    names[5] = "Tom's_\"big\"_<jug>&jugs";
    pak.Add(4, names);
    auto& strings = Scene().CreateObject("StringController").AddComponent<Hollowmark::StringController>();
    ASSERT_TRUE(strings.LoadStringsPakBytes(pak.Bytes(), "STRINGS.PAK"));
    auto& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();

    ObjectLoader list;
    list.objInfo.resize(ObjectLoader::NO_OF_RECORDS);
    for (size_t i = 0; i < list.objInfo.size(); ++i) {
        list.objInfo[i].index = static_cast<int32_t>(i);
        list.objInfo[i].InUseFlag = 2; // neither in use nor free: never reported
    }
    // Record 0 lies in the mobile part of the list, so its report has a MobileProperties section.
    // The fields set here have distinct values where a mix-up would matter, such as tile 4,9.
    auto& jug = list.objInfo[0];
    jug.InUseFlag = 1;
    jug.item_id = 5;
    jug.flags = 2;
    jug.invis = 1;
    jug.texture = 7;
    jug.ObjectTileX = 4;
    jug.ObjectTileY = 9;
    jug.zpos = 40;
    jug.link = 300;
    jug.address = 0x4000;
    jug.npc_hp = 12;
    jug.npc_whoami = 33;
    // A free record, left out of the first report and included in the second.
    list.objInfo[1].InUseFlag = 0;
    list.objInfo[1].item_id = 6;
    // Record 256 is a static one, used to show where the mobile section stops appearing.
    auto& door = list.objInfo[256];
    door.InUseFlag = 1;
    door.item_id = 300;
    door.quality = 40;
    door.address = 0x5B00;

    world.ShowOnlyInUse = true;
    world.CreateObjectReport(list, 3);
    const std::string mobile = "\t\t<MobileProperties>\n"
                               "\t\t\t<npc_hp>12</npc_hp>\n";
    // Written out in full because the order of elements and the tabs are part of the format. The
    // address 0x4000 appears in decimal, as 16384.
    const std::string expected = "<ObjectReport level=\"3\">\n"
                                 "\t<Object>\n"
                                 "\t\t<ObjectName>Tom's \"big\" &lt;jug&gt;_0000</ObjectName>\n"
                                 "\t\t<Index>0</Index>\n"
                                 "\t\t<Address>16384</Address>\n"
                                 "\t\t<StaticProperties>\n"
                                 "\t\t\t<ItemID>5</ItemID>\n"
                                 "\t\t\t<InUse>1</InUse>\n"
                                 "\t\t\t<Flags>2</Flags>\n"
                                 "\t\t\t<Enchant>0</Enchant>\n"
                                 "\t\t\t<DoorDir>0</DoorDir>\n"
                                 "\t\t\t<Invis>1</Invis>\n"
                                 "\t\t\t<IsQuant>0</IsQuant>\n"
                                 "\t\t\t<Texture>7</Texture>\n"
                                 "\t\t\t<Position>\n"
                                 "\t\t\t\t<ObjectTileX>4</ObjectTileX>\n"
                                 "\t\t\t\t<ObjectTileY>9</ObjectTileY>\n"
                                 "\t\t\t\t<heading>0</heading>\n"
                                 "\t\t\t\t<xpos>0</xpos>\n"
                                 "\t\t\t\t<ypos>0</ypos>\n"
                                 "\t\t\t\t<zpos>40</zpos>\n"
                                 "\t\t\t</Position>\n"
                                 "\t\t\t<Quality>0</Quality>\n"
                                 "\t\t\t<Next>0</Next>\n"
                                 "\t\t\t<Owner>0</Owner>\n"
                                 "\t\t\t<Link>300</Link>\n"
                                 "\t\t</StaticProperties>\n";
    const std::string text = Report("_objectreport.xml");
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(text.substr(expected.size(), mobile.size()), mobile);
    // Spans the join between two objects: npc_whoami closes the mobile part of record 0, and the
    // very next object is 256, so nothing from the 255 records between them slipped in.
    const std::string last = "\t\t\t<npc_whoami>33</npc_whoami>\n"
                             "\t\t</MobileProperties>\n"
                             "\t</Object>\n"
                             "\t<Object>\n"
                             "\t\t<ObjectName>a thing_0256</ObjectName>\n";
    EXPECT_NE(text.find(last), std::string::npos);
    const std::string end = "\t\t</StaticProperties>\n\t</Object>\n</ObjectReport>\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << "a static record has no mobile part";

    // Parses the same text with an XML library, which proves that the escapes turn back into the
    // original characters. The string comparisons above could not show that.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str())) << "well-formed";
    const pugi::xml_node root = document.child("ObjectReport");
    EXPECT_EQ(root.attribute("level").as_int(), 3);
    std::vector<int> indices;
    for (const pugi::xml_node object : root.children("Object")) {
        indices.push_back(object.child("Index").text().as_int());
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 256}));
    EXPECT_EQ(std::string(root.child("Object").child_value("ObjectName")), "Tom's \"big\" <jug>_0000");
    const pugi::xml_node mobileNode = root.child("Object").child("MobileProperties");
    // Counts the child elements, so a mobile field that is dropped or doubled is noticed although
    // just the first and last are compared as text.
    EXPECT_EQ(std::distance(mobileNode.begin(), mobileNode.end()), 31);

    // The switch is read on each call, and the second report replaces the first file instead of
    // adding to it.
    world.ShowOnlyInUse = false;
    world.CreateObjectReport(list, 3);
    ASSERT_TRUE(document.load_string(Report("_objectreport.xml").c_str()));
    indices.clear();
    for (const pugi::xml_node object : document.child("ObjectReport").children("Object")) {
        indices.push_back(object.child("Index").text().as_int());
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 256})) << "free records too, but no other flag";
}

TEST_F(DeveloperReports, theEventArchiveDumpIsATableOrTextOfEveryBlocksRows) {
    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    // One whole row and a row cut short.
    ark.Add(Block(1, {3, 0, 1, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 2, 4, 5}));
    // An empty block keeps its number but has no data. The table skips it with a log line, and the
    // text dump lists it at address 0 with no rows.
    ark.AddEmpty();
    fixtures::ArkWriter::Block packed;
    packed.Bytes = Block(2, {10, 0, 245, 0, 44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
                             10, 0, 255, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    packed.Compress = true;
    ark.Add(packed);
    ark.Add(Block(0, {1, 2, 3}));
    fixtures::GameFolder game;
    game.Write("DATA/SCD.ARK", ark.Bytes());
    // The dump is given a path relative to the game folder, so BasePath has to point at the
    // temporary game before the first call.
    Hollowmark::GameModel::CurrentModel().BasePath = game.BasePath();

    auto& dump = Scene().CreateObject("Dump").AddComponent<WhatTheHellIsSCD_ARK>();
    dump.DumpScdArkInfo("DATA/SCD.ARK");
    EXPECT_FALSE(engine::files::Exists(dir.Path() + "_scd_ark.csv")) << "off unless switched on";

    dump.DoTheThingThisCodeDoes = true;
    testing_support::LogCapture log;
    dump.DumpScdArkInfo("DATA/SCD.ARK");
    // Addresses in the report are positions in the archive file. The first row of block 0 is at
    // its offset plus the 326 header bytes, and the next is 16 bytes further, at 342.
    const int64_t a = ark.OffsetOf(0);
    // The type's name is inserted after the third byte of a row, so 3,0,1 is followed by SetGoal.
    // The row cut after five bytes ends early with a comma. The compressed block counts from 0,
    // since its unpacked bytes have no position in the file. Block 3 claims no rows, so its three
    // bytes are not listed.
    const std::string table = "Address,Block,Level,1,Type,TypeDesc,Variable/TileX,IsQuest/TileY,5,6,7,8,9,10,11,12,"
                              "13,14,15\n" +
                              std::to_string(a + 326) + ",0,3,0,1,SetGoal,7,8,9,0,0,0,0,0,0,0,0,2,0\n" +
                              std::to_string(a + 342) + ",0,1,0,2,UNK,4,5,\n" +
                              "326,2,10,0,245,RemoveNPC,0,44,0,0,0,0,0,0,0,0,0,0,0\n"
                              "342,2,10,0,255,SetGoal Alt,1,2,3,4,0,0,0,0,0,0,0,0,0\n"
                              "\n"
                              "\n";
    EXPECT_EQ(Report("_scd_ark.csv"), table);
    EXPECT_TRUE(log.Contains("No Scd.ark data for this level"));

    dump.TableView = false;
    dump.DumpScdArkInfo("DATA/SCD.ARK");
    std::string header;
    // Rebuilds the header part of the text, one number per line for bytes 1 to 323: 17 first, 9
    // last and zeros between.
    for (int i = 1; i <= 323; ++i) {
        header += i == 1 ? "17\n" : i == 323 ? "9\n" : "0\n";
    }
    const std::string text = "Block no 0 at address " + std::to_string(a) + "\nNo of rows 1\nUnknown info 1-325\n" +
                             header + "Row Data\nr\n3\n0\n1\n7\n8\n9\n0\n0\n0\n0\n0\n0\n0\n0\n2\n0\nr\n1\n0\n2\n4\n5\n" +
                             "Block no 1 at address 0\nNo of rows 0\n";
    const std::string got = Report("_scd_ark.txt");
    ASSERT_EQ(got.substr(0, text.size()), text);
    EXPECT_NE(got.find("Block no 2 at address 0\nNo of rows 2\n"), std::string::npos) << "unpacked from 0";
    const std::string end = "Block no 3 at address " + std::to_string(ark.OffsetOf(3)) + "\nNo of rows 0\n\n";
    // Stops before the subtraction below, which would wrap round on a shorter report and make
    // substr throw.
    ASSERT_GE(got.size(), end.size());
    EXPECT_EQ(got.substr(got.size() - end.size()), end);

    // A missing archive leaves an empty report and one line.
    testing_support::LogCapture missing;
    dump.DumpScdArkInfo("DATA/NONE.ARK");
    // Expects an empty string and not "?", so the report file must exist. It also shows that the
    // text of the earlier dump was replaced.
    EXPECT_EQ(Report("_scd_ark.txt"), "");
    EXPECT_TRUE(missing.Contains("DATA/NONE.ARK File not loaded"));
}
