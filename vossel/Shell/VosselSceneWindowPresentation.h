#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vossel {

// Behind the content of a scene window: the main window is remembered; any other scene
// window closes its popover or itself on Escape and is centred on the main window the first
// time it becomes active after being opened (not when the user merely switches back).
class VosselSceneWindowPresentation : public QObject
{
    Q_OBJECT
public:
    VosselSceneWindowPresentation(QWidget *window, bool isMainWindow);
    bool needsCenter() const { return m_needsCenter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_isMainWindow;
    bool m_needsCenter = true;
};

// A scene window of the application other than the library: made once, shown again by its
// identifier.
class SceneWindow : public QWidget
{
    Q_OBJECT
public:
    SceneWindow(const QString &identifier, const QString &title, QSize defaultSize, QWidget *parent = nullptr);
};

} // namespace vossel
