#pragma once

#include <QPoint>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace vossel {

// Every live canvas of the process, held weakly, so a card drag can find the canvas under
// the pointer in this window or another one. Main thread only.
class CanvasBoardRegistry
{
public:
    static CanvasBoardRegistry &shared();

    // A canvas and the canvas id it shows (asked at lookup time).
    struct Board
    {
        QPointer<QWidget> view;
        std::function<std::optional<QUuid>()> canvasID;
    };

    // Adds a canvas view once; it drops out when the view is destroyed.
    void add(QWidget *view, std::function<std::optional<QUuid>()> canvasID);
    bool contains(const QWidget *view) const;

    // The registered canvases shown in `window` (visible, with no hidden ancestor).
    std::vector<QWidget *> boards(const QWidget *window) const;

    // The topmost registered canvas under a screen point whose canvas id `accepting` takes,
    // other than `excluding`. The drag ghost never hides a canvas under it.
    QWidget *board(QPoint globalPoint, const QWidget *excluding,
                   const std::function<bool(const QUuid &)> &accepting) const;

    // The window a lookup treats as topmost at a point (the ghost left out); tests may
    // replace it.
    std::function<QWidget *(QPoint globalPoint)> topWindowAt;

private:
    CanvasBoardRegistry();
    void prune() const;
    mutable std::vector<Board> m_boards;
};

} // namespace vossel
