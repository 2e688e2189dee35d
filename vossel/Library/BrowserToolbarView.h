#pragma once

#include "vossel/Library/CanvasHeaderToolbars.h"

#include <QWidget>

namespace vossel {

class AppModel;

// The header's toolbar while the centre browses (archived canvas, archive, memo browser):
// rebuilt from the snapshot whenever it changes, its buttons calling the header's actions.
class BrowserToolbarView : public QWidget
{
    Q_OBJECT
public:
    BrowserToolbarView(AppModel &model, CanvasHeaderActions &actions, QWidget *parent = nullptr);
    void setSnapshot(const CanvasHeaderSnapshot &snapshot, CanvasHeaderToolbars::Toolbar toolbar);

private:
    void rebuild();
    QWidget *returnButton();
    void buildArchivedCanvas();
    void buildArchive();
    void buildMemoBrowser();

    AppModel &m_model;
    CanvasHeaderActions &m_actions;
    CanvasHeaderSnapshot m_snapshot;
    CanvasHeaderToolbars::Toolbar m_toolbar = CanvasHeaderToolbars::Toolbar::canvas;
    bool m_built = false;
};

} // namespace vossel
