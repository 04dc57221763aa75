#pragma once

#include "core/GKEBase.h"

#include <cstdint>
#include <span>
#include <string>

namespace Hollowmark {

// The developer dump of GK2's scheduled-event archive, as plain text ("_scd_ark.txt") or as a table of
// comma-separated values ("_scd_ark.csv"), in the folder above the app's data folder.
class WhatTheHellIsSCD_ARK : public GKEBase {
public:
    bool DoTheThingThisCodeDoes = false; // the dump is on
    bool TableView = true;

    // Dumps the archive at SCD_Ark_File_Path under the game data folder.
    void DumpScdArkInfo(const std::string& SCD_Ark_File_Path);
    // The dump of an archive's bytes as a table or as text, without the closing line end.
    static std::string DumpText(std::span<const uint8_t> archive, bool tableView);
    // The report file this dump writes.
    std::string ReportPath() const;

    // The name of a row's event type in the table.
    static const char* EventTypeName(int type);
};

} // namespace Hollowmark
