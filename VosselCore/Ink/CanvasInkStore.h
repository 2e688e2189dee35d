#pragma once

#include "VosselCore/Ink/CanvasInk.h"

#include <QString>
#include <QUuid>
#include <exception>
#include <memory>
#include <vector>

namespace vossel {

// The strokes of every canvas, kept in "CanvasInk.json" in the data folder and always
// written whole. A file that could not be read, decoded or accepted leaves the store
// empty and refusing every change, so a damaged file is never replaced by an empty one.
// Main thread only.
class CanvasInkStore
{
public:
    static inline const QString fileName = QStringLiteral("CanvasInk.json");

    explicit CanvasInkStore(const QString &directory);

    const QString &url() const { return m_url; }
    // The error of the first read, kept for the store's life (rethrown by every change).
    const std::exception_ptr &loadError() const { return m_loadError; }

    // Valid until the next change of the store.
    const std::vector<CanvasInkStroke> &strokes(const QUuid &canvasID) const;

    // Each answers true when something was stored and saved, false (writing nothing) when
    // the change breaks a limit or changes nothing, and throws the load error or a failed
    // save, after which the strokes are as they were.
    bool add(const CanvasInkStroke &stroke, const QUuid &canvasID);
    bool undoLast(const QUuid &canvasID);
    bool replace(const std::vector<CanvasInkStroke> &strokes, const QUuid &canvasID);
    void save() const;

    // Direct access for canvas deletion and the reload after a sync pass; both must first
    // refuse when loadError() is set.
    CanvasInkMap strokesByCanvas;

private:
    void throwIfLoadFailed() const;

    QString m_url;
    std::exception_ptr m_loadError;
};

// Why the ink file was not accepted: out of the limits strokes and canvases must keep.
class CanvasInkFileError : public VosselError
{
public:
    enum class Case { corruptFile };
    explicit CanvasInkFileError(Case c) : m_case(c) {}
    Case code() const { return m_case; }
    QString userText() const override;

private:
    Case m_case;
};

} // namespace vossel
