#pragma once

#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;

namespace vossel {

// The main window ("library"): made once, shown again when reopened, never rebuilt. Its
// centre belongs to the library view; here it carries the menu bar.
class LibraryWindow : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QSize defaultSize{1320, 850};

    explicit LibraryWindow(QWidget *parent = nullptr);

    // Runs once, on the first show (and is harmless when the window is shown again).
    std::function<void()> didAppear;
    // The window is about to close (it stays alive and is shown again later).
    std::function<void()> willClose;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace vossel
