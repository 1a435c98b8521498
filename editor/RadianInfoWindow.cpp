#include "editor/RadianInfoWindow.h"

#include "editor/MessagePanel.h"
#include "host/EntityNatives.h"
#include "ui/UiDraw.h"

namespace EditorUI {

RadianInfoWindow::RadianInfoWindow(std::string title, Handle entity)
    : title_(std::move(title)), entity_(entity) {
    if (entity_ != 0 && game::entity::EntityExists(entity_))
        hash_ = std::to_string(game::entity::GetEntityModel(entity_));
}

void RadianInfoWindow::Draw() {
    DrawMessagePanel(title_);
    SetMessageBodyStyle();
    DrawPlainText("Hash:", 0.45f, 0.4f);
    if (!hash_.empty()) {
        SetMessageBodyStyle();
        DrawPlainText(hash_, 0.48f, 0.4f);
    }
}

void RadianInfoWindow::Update() {
    UpdateOkPrompt(*this);
}

} // namespace EditorUI
