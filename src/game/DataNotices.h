// Telling the player about the data folder: that it could not be made (an alert, once
// started), that the save or the settings file could not be read (one line, after any alert
// that would cover it), or that a save could not be written.
#pragma once

#include <string>

#include "platform/core/DataFolder.h"

namespace pm {

class GUIController;

class DataNotices {
public:
    // Long enough to read a sentence about a damaged save file.
    static constexpr float SECONDS = 5;

    void SetDataFolderProblem(std::string folder, std::string reason);
    // What the first reads found; a file kept aside or left alone is told once.
    void NoteSaveOutcome(const DataFolder::Outcome& outcome) { save_ = outcome; }
    void NoteSettingsOutcome(const DataFolder::Outcome& outcome) { settings_ = outcome; }

    // Once started: the alert about the data folder, or the line about the files.
    void Show(GUIController* gui);
    // Every frame: the line that waited for an alert to go.
    void ShowPending(GUIController* gui);
    // A save could not be written, for `why`; said unless nothing could be saved anyway.
    void SaveFailed(GUIController* gui, const std::string& why) const;

private:
    DataFolder::Outcome save_, settings_;
    std::string folder_, folderProblem_;
    const char* pending_ = nullptr;  // a line waiting for the screen to clear
};

}  // namespace pm
