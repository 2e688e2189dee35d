#pragma once

#include "VosselCore/Schedule/NoteScheduleEvent.h"
#include "vossel/App/AppModelCreation.h"

#include <memory>

namespace vossel {

class UserDefaults;
class VosselSelectBox;

namespace NewMemoDestination {
// The label of a destination as the settings show it.
QString label(CanvasNewMemoDestination destination);
// The stored choice: exactly "card" or "window"; anything else (or nothing) is a card.
CanvasNewMemoDestination read(const UserDefaults &defaults);
void write(UserDefaults &defaults, CanvasNewMemoDestination destination);
inline const QString settingTitle = QStringLiteral("작성 위치");
inline const QString settingIdentifier = QStringLiteral("settings-canvas-new-memo-destination");
// The settings control: a select box over both destinations, writing the choice.
VosselSelectBox *makePicker(std::shared_ptr<UserDefaults> defaults, QWidget *parent);
} // namespace NewMemoDestination

} // namespace vossel
