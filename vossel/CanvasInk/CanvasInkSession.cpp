#include "vossel/CanvasInk/CanvasInkSession.h"

#include "VosselCore/Ink/CanvasInkEraser.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "vossel/CanvasInk/CanvasInkLayer.h"
#include "vossel/CanvasInk/CanvasInkPaletteView.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vossel {
namespace {

QColor grey(double white, double alpha = 1)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

// Cursor images are drawn at twice the resolution so they stay sharp on dense screens.
QPixmap cursorCanvas()
{
    QPixmap pixmap(48, 48);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QCursor makePenCursor()
{
    QPixmap pixmap = cursorCanvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(polygon({{8, 16}, {16, 8}, {20, 12}, {12, 20}}));
    p.setBrush(grey(0.55));
    p.drawPolygon(polygon({{16, 8}, {18, 6}, {22, 10}, {20, 12}}));
    p.setBrush(grey(0.75));
    p.drawPolygon(polygon({{3, 21}, {8, 16}, {12, 20}}));
    QPen outline(grey(0.16), 1.2);
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(polygon({{3, 21}, {18, 6}, {22, 10}, {7, 21}}));
    p.end();
    return QCursor(pixmap, 3, 21);
}

QCursor makeEraserCursor()
{
    QPixmap pixmap = cursorCanvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(grey(0.18), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 4, 16, 16), 4, 4);
    p.drawLine(QPointF(8, 16), QPointF(16, 8));
    p.end();
    return QCursor(pixmap, 12, 12);
}

} // namespace

const QCursor &CanvasInkSession::penCursor()
{
    static const QCursor cursor = makePenCursor();
    return cursor;
}

const QCursor &CanvasInkSession::eraserCursor()
{
    static const QCursor cursor = makeEraserCursor();
    return cursor;
}

const QCursor &CanvasInkSession::cursorFor(CanvasInkTool tool)
{
    return tool == CanvasInkTool::eraser ? eraserCursor() : penCursor();
}

CanvasInkSession::CanvasInkSession(CanvasInkBoard *board, QObject *parent)
    : QObject(parent)
    , m_board(board)
    , m_boardWidget(board ? board->boardWidget() : nullptr)
{
}

CanvasInkSession::~CanvasInkSession()
{
    closePanel();
}

void CanvasInkSession::showStrokes()
{
    if (!m_boardWidget)
        return;
    if (CanvasInkLayer *layer = m_board->inkLayer(); layer && canvasID)
        layer->showInk(*canvasID, strokes);
}

void CanvasInkSession::setDrawingMode(bool on)
{
    if (on == m_drawingMode)
        return;
    if (!on)
        endStroke(std::nullopt);
    m_drawingMode = on;
    CanvasInkLayer *layer = m_boardWidget ? m_board->inkLayer() : nullptr;
    if (layer) {
        layer->setDrawingMode(on);
        layer->setDrawingCursorActive(false);
        layer->setDrawingCursor(cursorFor(style.tool));
    }
    if (!on) {
        if (m_observedWindow)
            m_observedWindow->removeEventFilter(this);
        m_observedWindow = nullptr;
        buttonHeld = false;
        paletteOrigin = m_panel ? std::optional<QPoint>(m_panel->pos()) : std::nullopt;
        closePanel();
    } else {
        if (layer) {
            // Drawing mode makes the ink view even for a canvas without ink yet.
            if (canvasID)
                layer->showInk(*canvasID, strokes);
        }
        showPalette();
        if (m_boardWidget && m_boardWidget->window()) {
            m_observedWindow = m_boardWidget->window();
            m_observedWindow->installEventFilter(this);
        }
    }
    if (m_boardWidget)
        m_boardWidget->unsetCursor();
}

void CanvasInkSession::load(const std::vector<CanvasInkStroke> &newStrokes, const QUuid &id)
{
    canvasID = id;
    strokes = newStrokes;
    showStrokes();
    updatePaletteInkState();
}

void CanvasInkSession::pointerDown(QPointF point)
{
    buttonHeld = true;
    updateHeldCursor();
    if (!m_drawingMode || !onAdd || !m_boardWidget)
        return;
    CanvasInkLayer *layer = m_board->inkLayer();
    if (!layer)
        return;
    if (!layer->inkView && canvasID)
        layer->showInk(*canvasID, strokes);
    if (!layer->inkView || !layer->inkView->draft.empty())
        return;
    m_board->endInlineEditing();
    m_boardWidget->setFocus(Qt::OtherFocusReason);
    layer->inkView->beginDraft(point, style);
}

void CanvasInkSession::pointerDragged(QPointF point)
{
    if (!m_drawingMode || !m_boardWidget)
        return;
    if (CanvasInkLayer *layer = m_board->inkLayer(); layer && layer->inkView)
        layer->inkView->extendDraft(point);
}

void CanvasInkSession::endStroke(std::optional<QPointF> point)
{
    CanvasInkLayer *layer = m_boardWidget ? m_board->inkLayer() : nullptr;
    if (!layer || !layer->inkView)
        return;
    if (point)
        layer->inkView->extendDraft(*point);
    const std::optional<CanvasInkStroke> stroke = layer->inkView->finishDraft();
    if (!stroke)
        return;
    if (stroke->style.tool == CanvasInkTool::eraser) {
        std::vector<CanvasInkStroke> result = CanvasInkEraser::erase(strokes, *stroke);
        if (result == strokes || !onReplace || !onReplace(result))
            return;
        strokes = std::move(result);
    } else {
        if (!onAdd || !onAdd(*stroke))
            return;
        strokes.push_back(*stroke);
    }
    showStrokes();
    updatePaletteInkState();
}

void CanvasInkSession::updateHeldCursor()
{
    CanvasInkLayer *layer = m_boardWidget ? m_board->inkLayer() : nullptr;
    if (layer)
        layer->setDrawingCursorActive(buttonHeld);
}

void CanvasInkSession::undo()
{
    if (strokes.empty())
        return;
    const QUuid key = strokes.back().groupKey();
    std::vector<CanvasInkStroke> kept;
    for (const auto &s : strokes)
        if (s.groupKey() != key)
            kept.push_back(s);
    if (!onUndo || !onUndo())
        return;
    strokes = std::move(kept);
    showStrokes();
    updatePaletteInkState();
}

void CanvasInkSession::clear()
{
    if (strokes.empty())
        return;
    if (confirmClear) {
        if (confirmClear())
            clearAll();
        return;
    }
    QWidget *window = m_boardWidget ? m_boardWidget->window() : nullptr;
    auto *alert = new QMessageBox(window);
    alert->setObjectName(QStringLiteral("canvas-ink-clear-alert"));
    alert->setIcon(QMessageBox::Warning);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(CoreStrings::localized(QStringLiteral("이 캔버스의 그림을 모두 지울까요?")));
    alert->setInformativeText(CoreStrings::localized(QStringLiteral("그린 선이 모두 삭제됩니다.")));
    QPushButton *clearButton = alert->addButton(CoreStrings::localized(QStringLiteral("모두 지우기")), QMessageBox::AcceptRole);
    alert->addButton(CoreStrings::localized(QStringLiteral("취소")), QMessageBox::RejectRole);
    alert->setDefaultButton(clearButton);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CanvasInkSession> session(this);
    connect(alert, &QMessageBox::finished, alert, [session, alert, clearButton](int) {
        if (session && alert->clickedButton() == clearButton)
            session->clearAll();
    });
    if (window) {
        alert->setWindowModality(Qt::WindowModal);
        alert->open();
    } else {
        alert->setWindowModality(Qt::ApplicationModal);
        alert->open();
    }
}

void CanvasInkSession::clearAll()
{
    if (strokes.empty() || !onReplace)
        return;
    if (!onReplace({}))
        return;
    strokes.clear();
    showStrokes();
    updatePaletteInkState();
}

void CanvasInkSession::styleChanged(const CanvasInkStyle &newStyle)
{
    style = newStyle;
    if (CanvasInkLayer *layer = m_boardWidget ? m_board->inkLayer() : nullptr)
        layer->setDrawingCursor(cursorFor(style.tool));
    if (buttonHeld)
        updateHeldCursor();
}

void CanvasInkSession::windowResignedKey()
{
    endStroke(std::nullopt);
    buttonHeld = false;
    updateHeldCursor();
}

bool CanvasInkSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_observedWindow && event->type() == QEvent::WindowDeactivate)
        windowResignedKey();
    return QObject::eventFilter(watched, event);
}

void CanvasInkSession::updatePaletteInkState()
{
    if (m_palette)
        m_palette->setHasInk(!strokes.empty());
}

void CanvasInkSession::showPalette()
{
    if (m_palette)
        return;
    QWidget *window = m_boardWidget ? m_boardWidget->window() : nullptr;
    // A floating tool window of the canvas window: above it, never taking activation.
    auto *panel = new QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel->setObjectName(QStringLiteral("canvas-ink-panel"));
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setFixedSize(CanvasInkPaletteView::paletteWidth, CanvasInkPaletteView::paletteHeight);
    // Without a compositor the translucent corners would show black: cut them off.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(panel->rect()), 13, 13);
    panel->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    auto *palette = new CanvasInkPaletteView(panel);
    palette->style = style;
    palette->refresh();
    palette->setHasInk(!strokes.empty());

    QPointer<CanvasInkSession> session(this);
    palette->onStyleChanged = [session](const CanvasInkStyle &s) {
        if (session)
            session->styleChanged(s);
    };
    palette->onClose = [session] {
        if (session)
            session->setDrawingMode(false);
    };
    palette->onMove = [session](QPoint origin) {
        if (session && session->m_panel) {
            session->m_panel->move(origin);
            session->paletteOrigin = origin;
        }
    };
    palette->onDragOrigin = [session] {
        return session && session->m_panel ? session->m_panel->pos() : QPoint(0, 0);
    };
    palette->onUndo = [session] {
        if (session)
            session->undo();
    };
    palette->onClear = [session] {
        if (session)
            session->clear();
    };

    QPoint origin;
    if (paletteOrigin) {
        origin = *paletteOrigin;
    } else {
        const QRect frame = window ? window->frameGeometry() : QRect();
        origin = QPoint(frame.right() + 1 - CanvasInkPaletteView::paletteWidth - 20, frame.top() + 80);
    }
    panel->move(origin);
    panel->setWindowOpacity(window ? window->windowOpacity() : 1.0);
    // It hides while another application is in front, as floating panels do.
    connect(qApp, &QGuiApplication::applicationStateChanged, panel, [panel](Qt::ApplicationState state) {
        panel->setVisible(state == Qt::ApplicationActive);
    });
    panel->show();
    m_panel = panel;
    m_palette = palette;
}

void CanvasInkSession::closePanel()
{
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    m_panel = nullptr;
    m_palette = nullptr;
}

} // namespace vossel
