#include "vossel/CanvasFurniture/CanvasBoardRegistry.h"

#include "vossel/CanvasFurniture/CanvasForeignDragGhost.h"

#include <QApplication>
#include <algorithm>

namespace vossel {

namespace {

bool isShown(const QWidget *view) { return view && view->isVisible(); }

// Qt keeps no z-order of top-level windows; the active window wins over the others, and
// the window system's answer decides among the rest.
QWidget *defaultTopWindowAt(QPoint globalPoint)
{
    std::vector<QWidget *> containing;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == CanvasForeignDragGhost::shared().panel())
            continue;
        if (top->frameGeometry().contains(globalPoint))
            containing.push_back(top);
    }
    if (containing.empty())
        return nullptr;
    if (containing.size() == 1)
        return containing.front();
    if (QWidget *active = QApplication::activeWindow();
        std::find(containing.begin(), containing.end(), active) != containing.end())
        return active;
    if (QWidget *at = QApplication::topLevelAt(globalPoint);
        std::find(containing.begin(), containing.end(), at) != containing.end())
        return at;
    return containing.front();
}

} // namespace

CanvasBoardRegistry &CanvasBoardRegistry::shared()
{
    static CanvasBoardRegistry registry;
    return registry;
}

CanvasBoardRegistry::CanvasBoardRegistry() : topWindowAt(defaultTopWindowAt) {}

void CanvasBoardRegistry::prune() const
{
    std::erase_if(m_boards, [](const Board &b) { return b.view.isNull(); });
}

void CanvasBoardRegistry::add(QWidget *view, std::function<std::optional<QUuid>()> canvasID)
{
    if (!view || contains(view))
        return;
    m_boards.push_back(Board{view, std::move(canvasID)});
}

bool CanvasBoardRegistry::contains(const QWidget *view) const
{
    prune();
    return std::any_of(m_boards.begin(), m_boards.end(), [view](const Board &b) { return b.view == view; });
}

std::vector<QWidget *> CanvasBoardRegistry::boards(const QWidget *window) const
{
    prune();
    std::vector<QWidget *> result;
    if (!window)
        return result;
    for (const Board &b : m_boards)
        if (b.view->window() == window && isShown(b.view))
            result.push_back(b.view);
    return result;
}

QWidget *CanvasBoardRegistry::board(QPoint globalPoint, const QWidget *excluding,
                                    const std::function<bool(const QUuid &)> &accepting) const
{
    prune();
    std::vector<const Board *> kept;
    for (const Board &b : m_boards) {
        QWidget *window = b.view->window();
        if (b.view == excluding || !window || !window->isVisible() || !window->frameGeometry().contains(globalPoint))
            continue;
        kept.push_back(&b);
    }
    if (kept.empty() || !topWindowAt)
        return nullptr;
    QWidget *top = topWindowAt(globalPoint);
    if (!top)
        return nullptr;
    for (const Board *b : kept) {
        QWidget *view = b->view;
        if (view->window() != top)
            continue;
        const auto id = b->canvasID ? b->canvasID() : std::nullopt;
        if (!id || (accepting && !accepting(*id)) || !isShown(view))
            continue;
        QWidget *hit = top->childAt(top->mapFromGlobal(globalPoint));
        if (hit == view || (hit && view->isAncestorOf(hit)))
            return view;
    }
    return nullptr;
}

} // namespace vossel
