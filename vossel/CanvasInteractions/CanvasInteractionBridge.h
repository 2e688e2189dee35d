#pragma once

#include "vossel/CanvasFurniture/CanvasArchiveDropZone.h"
#include "vossel/CanvasFurniture/CanvasMergeTarget.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QMessageBox;
class QWidget;

namespace vossel {

class AppModel;
class CanvasNativeScrollView;
class NoteCanvasView;
class CanvasDocumentLayer;

// Connects the canvas screen's card interactions to the canvas view on screen and the
// windows around it: the drag surface (pointer, lifted cards, archive square, merge target,
// guides), the question sheets and the delete popover, the PDF panel and the screen.
class CanvasInteractionBridge final : public QObject
{
    Q_OBJECT
public:
    static inline const QString sheetName = QStringLiteral("canvas-choice-sheet");
    static inline const QString popoverName = QStringLiteral("canvas-delete-popover");
    static inline const QString namePopoverName = QStringLiteral("canvas-name-popover");
    static inline const QString cancelTitle = QStringLiteral("취소");

    // Made a child of the canvas screen, so it lives exactly as long as the hooks it installs.
    CanvasInteractionBridge(NoteCanvasView &canvas, CanvasNativeScrollView &view);
    ~CanvasInteractionBridge() override;

    // The sheet shown now, if any (tests answer it).
    QMessageBox *currentSheet() const { return m_sheet; }
    QWidget *currentPopover() const { return m_popover; }
    QWidget *currentNamePopover() const { return m_namePopover; }
    CanvasArchiveDropZone &archiveZone() { return m_archive; }
    CanvasMergeTarget &mergeTarget() { return m_merge; }

private:
    void installDragSurface();
    void installWindows();

    NoteCanvasView &m_canvas;
    QPointer<CanvasNativeScrollView> m_view;
    CanvasArchiveDropZone m_archive;
    CanvasMergeTarget m_merge;
    std::unique_ptr<CanvasDocumentLayer> m_archiveLayer;
    std::unique_ptr<CanvasDocumentLayer> m_mergeLayer;
    QPointer<QMessageBox> m_sheet;
    QPointer<QWidget> m_popover;
    QPointer<QWidget> m_namePopover;
};

} // namespace vossel
