#pragma once

#include "vossel/Shell/EditorShortcuts.h"

#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

class UserDefaults;

// The tip strip atop a memo window: "Tips:" and one sentence about the editor's keys,
// moving on every 9 seconds; still while the memo's companion shows its chat.
class NoteWindowTipView : public QWidget
{
public:
    static constexpr int rotationMilliseconds = 9000;
    static constexpr const char *enabledKey = "Wembi.tipsEnabled";

    NoteWindowTipView(std::optional<QUuid> noteID, std::shared_ptr<UserDefaults> defaults, QWidget *parent = nullptr);

    // The six sentences under the current bindings.
    static QStringList tips(const EditorShortcuts &shortcuts);

    // Whether the companion of this memo shows its chat (asked at every tick).
    std::function<bool(const QUuid &)> isChatShowing;
    bool reduceMotion = false;

    bool isEnabled() const;
    int index() const { return m_index; }
    QString currentTip() const;
    // One tick of the rotation.
    void rotate();
    void advance();

    QSize sizeHint() const override { return {300, 28}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::optional<QUuid> m_noteID;
    std::shared_ptr<UserDefaults> m_defaults;
    int m_index = 0;
    QTimer m_timer;
    qreal m_fade = 1;
};

} // namespace vossel
