#pragma once

// The folder picker: opens the in-app folder browser on the shell's navigator. Its choice arrives later through
// GravonKelldeepApplication::SetGamePath, without a trailing separator; a cancelled pick answers nothing.
class DirectoryPicker {
public:
    static void PickDirectory();
};
