#pragma once

#include "vossel/Library/CanvasFloatingButton.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace vossel {

// The photo memo button: a click opens a small menu to pick an image file, whose image is
// then read into a memo. There is no phone camera to offer here, so the menu holds the
// file item only.
class MemoPhotoMenuView : public CanvasFloatingButton
{
    Q_OBJECT
public:
    static inline const QString chooseFileTitle = QStringLiteral("사진 파일 선택…");
    static inline const QString label = QStringLiteral("사진 메모");
    static inline const QString help = QStringLiteral("사진 메모 · 사진을 고르면 AI가 글을 읽어 메모로 만들어요");

    explicit MemoPhotoMenuView(QWidget *parent = nullptr);

    // No store: faded and without a menu; while a photo is being read: no menu either.
    void setModelState(bool hasStore, bool readingPhoto);
    bool menuEnabled() const { return m_enabled && static_cast<bool>(onImage); }

    std::function<void(const QImage &)> onImage;
    // Asks for an image file; none when cancelled. Unset: an open dialog for images.
    std::function<std::optional<QString>()> chooseImageFile;

    // The menu, or none while disabled. The caller owns it.
    std::unique_ptr<QMenu> makeMenu();
    // The menu item's action: the chosen file's image goes to `onImage`; a cancelled
    // choice or a file that does not decode does nothing.
    void chooseFile();

private:
    bool m_enabled = true;
};

} // namespace vossel
