#include "game/DataNotices.h"

#include "game/GameTexts.h"
#include "ui/GUIController.h"

namespace pm {

void DataNotices::SetDataFolderProblem(std::string folder, std::string reason) {
    folder_ = std::move(folder);
    folderProblem_ = std::move(reason);
}

void DataNotices::Show(GUIController* gui) {
    if (!gui) return;
    if (!folderProblem_.empty()) {
        gui->ShowAlert(GameTexts::NO_DATA_FOLDER_TITLE,
                       GameTexts::NoDataFolder(folder_, folderProblem_), {GameTexts::OK}, 0,
                       nullptr);
        return;
    }
    using Kind = DataFolder::Outcome::Kind;
    const char* text = nullptr;
    // Progress matters more than settings; one line at a time.
    if (save_.kind == Kind::DAMAGED)
        text = GameTexts::SAVE_KEPT_ASIDE;
    else if (save_.kind == Kind::UNREADABLE)
        text = GameTexts::SAVE_LEFT_ALONE;
    else if (settings_.kind == Kind::DAMAGED)
        text = GameTexts::SETTINGS_KEPT_ASIDE;
    else if (settings_.kind == Kind::UNREADABLE)
        text = GameTexts::SETTINGS_LEFT_ALONE;
    pending_ = text;
    ShowPending(gui);
}

void DataNotices::ShowPending(GUIController* gui) {
    // An alert (the daily bonus, say) would cover the line: it waits until the alert is gone.
    if (!pending_ || !gui || gui->IsAnyAlertShown()) return;
    gui->ShowInlineAlert(pending_, SECONDS);
    pending_ = nullptr;
}

void DataNotices::SaveFailed(GUIController* gui, const std::string& why) const {
    // Without a data folder the player was told that nothing is saved.
    if (gui && folderProblem_.empty()) gui->ShowInlineAlert(why, SECONDS);
}

}  // namespace pm
