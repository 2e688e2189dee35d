#pragma once

#include "theme/tests/QtTestApplication.h"
#include "vossel/Canvas/CanvasNativeScrollView.h"
#include "vossel/CanvasGeometry/CanvasClock.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vossel::testing {

// What the canvas reported to its screen, in order, as short readable lines.
struct RecordingScreen
{
    std::vector<std::string> calls;
    void record(std::string line) { calls.push_back(std::move(line)); }
    static std::string point(QPointF p) { return std::to_string(int(std::lround(p.x()))) + "," + std::to_string(int(std::lround(p.y()))); }
    static std::string phase(CanvasNoteDragPhase phase)
    {
        switch (phase) {
        case CanvasNoteDragPhase::began:
            return "began";
        case CanvasNoteDragPhase::changed:
            return "changed";
        case CanvasNoteDragPhase::ended:
            return "ended";
        case CanvasNoteDragPhase::cancelled:
            return "cancelled";
        }
        return "?";
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

inline CanvasCardRegion cardRegion(const QUuid &id, QRectF frame, bool resizable = true)
{
    CanvasCardRegion region;
    region.id = id;
    region.frame = frame;
    region.isResizable = resizable;
    region.footerFrame = QRectF(frame.left(), frame.bottom() - 30, frame.width(), 30);
    return region;
}

// A shown canvas on a manual clock, with three cards and every callback recorded.
class CanvasViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(800, 600);
        view = new CanvasNativeScrollView(host.get(), clock);
        view->setGeometry(0, 0, 800, 600);
        view->checkboxShortcut = [] { return std::optional(std::pair<std::uint16_t, std::uint64_t>(34, 0x100000)); };
        view->presentBlankCanvasMenu = [this](QMenu *menu, QPointF p, QWidget *) {
            screen.record("menu " + RecordingScreen::point(p));
            shownMenu.reset(menu);
        };
        inputs.documentSize = QSizeF(3000, 2000);
        inputs.cardRegions = {cardRegion(first, QRectF(100, 100, 240, 200)), cardRegion(second, QRectF(400, 100, 240, 200)),
                              cardRegion(third, QRectF(100, 400, 240, 120))};
        for (const auto &region : inputs.cardRegions)
            inputs.cardRects.push_back(region.frame);
        inputs.onNoteDrag = [this](const QUuid &id, QPointF p, CanvasNoteDragPhase phase) {
            screen.record("drag " + name(id) + " " + RecordingScreen::phase(phase) + " " + RecordingScreen::point(p));
        };
        inputs.onNoteResize = [this](const QUuid &id, double w, CanvasNoteDragPhase phase) {
            screen.record("width " + name(id) + " " + RecordingScreen::phase(phase) + " " + std::to_string(int(w)));
        };
        inputs.onCreateNote = [this](QPointF p) { screen.record("create " + RecordingScreen::point(p)); };
        inputs.onBlankCanvasClick = [this] { screen.record("blank"); };
        endEditing = [this] { screen.record("endEditing"); };
        // Whether the screen hands it in or the test sets it on the view, it records.
        [this](auto &in) {
            if constexpr (requires { in.onEndInlineEditing; })
                in.onEndInlineEditing = endEditing;
        }(inputs);
        inputs.onOpenArchive = [this] { screen.record("archive"); };
        inputs.onNoteTitleDoubleClick = [this](const QUuid &id) { screen.record("title " + name(id)); };
        host->show();
        push();
        view->setFocus();
        QApplication::processEvents();
        screen.take();
    }

    void push()
    {
        view->setInputs(inputs);
        view->onEndInlineEditing = endEditing;
    }

    std::string name(const QUuid &id) const
    {
        return id == first ? "first" : id == second ? "second" : id == third ? "third" : "other";
    }

    // Presses, moves and releases at viewport points (the document at zoom 1 from 0,0).
    void press(QPointF p, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(QEvent::MouseButtonPress, p, view->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void move(QPointF p)
    {
        QMouseEvent event(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void release(QPointF p)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, p, view->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void click(QPointF p)
    {
        press(p);
        release(p);
    }

    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    std::unique_ptr<QWidget> host;
    CanvasNativeScrollView *view = nullptr;
    CanvasScrollViewInputs inputs;
    RecordingScreen screen;
    std::function<void()> endEditing;
    std::unique_ptr<QMenu> shownMenu;
    QUuid first = QUuid::createUuid();
    QUuid second = QUuid::createUuid();
    QUuid third = QUuid::createUuid();
};

} // namespace vossel::testing
