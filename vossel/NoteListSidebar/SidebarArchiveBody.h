#pragma once

#include "vossel/App/ModelClock.h"
#include "vossel/NoteListSidebar/NoteSidebarSnapshot.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace vossel {

class AppModel;

// The archive's search box: the trimmed text goes, 0.15 s after the last keystroke, to the
// archive search, or with "메모함 함께 검색" to the memo search; the other text is emptied.
class SidebarArchiveSearchField : public QWidget
{
    Q_OBJECT
public:
    static constexpr double debounce = 0.15;

    SidebarArchiveSearchField(AppModel &model, std::shared_ptr<ModelClock> clock, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QCheckBox *includesMemosBox() const { return m_includesMemos; }
    void applyQuery();
    void clearQuery();
    void restoreQueryFromModel();
    void cancelPendingApply() { m_pending.reset(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppModel &m_model;
    std::shared_ptr<ModelClock> m_clock;
    std::unique_ptr<ModelTask> m_pending;
    QLineEdit *m_field;
    QAbstractButton *m_clear;
    QCheckBox *m_includesMemos;
    bool m_restoring = false;
};

// One folder, canvas or trash row: symbol, name, count; selected and hover fills.
class SidebarArchiveRow : public QAbstractButton
{
    Q_OBJECT
public:
    SidebarArchiveRow(QString symbol, QString name, std::optional<qint64> count, bool selected, bool trash,
                      QWidget *parent = nullptr);
    bool isSelectedRow() const { return m_selected; }
    std::function<void(const QPoint &globalPos)> onContextMenu;
    // A vertical drag of the row (canvas rows only): every change and the end, with the
    // vertical translation; the drag starts after 5 points.
    std::function<void(double dy)> onDragChanged;
    std::function<void(double dy)> onDragEnded;
    void setHeldOffset(double offset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF m_pressAt;
    bool m_dragging = false;
    double m_offset = 0;
    QString m_symbol;
    std::optional<qint64> m_count;
    bool m_selected;
    bool m_trash;
    bool m_hovering = false;
};

// The archive's folder list: folders with counts, archived canvases in two sections, the
// trash; new folders are named in place; folder rows have their menus and confirmations.
class SidebarArchiveFolderList : public QWidget
{
    Q_OBJECT
public:
    static constexpr double tapGuard = 0.3;

    SidebarArchiveFolderList(AppModel &model, std::shared_ptr<ModelClock> clock, QWidget *parent = nullptr);

    struct Inputs
    {
        std::vector<SidebarArchiveFolderRow> rows;
        std::optional<QUuid> selectedID;
        std::vector<SidebarArchivedCanvasRow> canvases;
        std::optional<QUuid> openCanvasID;
        friend bool operator==(const Inputs &, const Inputs &) = default;
    };
    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    // Merges a folder into another (the archive's own operation; none refuses).
    std::function<void(const QUuid &source, const QUuid &target)> mergeArchiveFolder;
    // Answers an alert: true for its first button. None asks with a modal message box.
    std::function<bool(const QString &message, const QString &information, const QStringList &buttons)> confirm;

    std::optional<QUuid> renamingID() const { return m_renamingID; }
    void addFolder();
    void startRename(const SidebarArchiveFolderRow &row);
    void commitRename(const QUuid &id);
    void cancelRename();
    void setDraft(const QString &draft);
    // The folder row's menu, built fresh.
    QMenu *folderMenu(const SidebarArchiveFolderRow &row, QWidget *parent);
    // A tap on a folder or canvas row, ignored within 0.3 s after a reorder drag ended.
    void performRowTap(const QUuid &id, const std::function<void(const QUuid &)> &action);
    void noteReorderDragEnded();
    // Where a row dragged by `dy` lands in a section of `count` rows: whole 30-point steps,
    // halves away from zero, kept inside the section.
    static int dragTarget(int index, int count, double dy);
    // The canvas menu of a row at `index` of its section of `count` rows.
    QMenu *canvasMenu(const SidebarArchivedCanvasRow &row, int index, const std::vector<SidebarArchivedCanvasRow> &section,
                      QWidget *parent);
    // Moves a canvas to the place of the section's row at `target`.
    void moveCanvas(const SidebarArchivedCanvasRow &row, int target, const std::vector<SidebarArchivedCanvasRow> &section);
    // The canvas operations (the canvas tabs' own; none leaves the item disabled).
    std::function<void(const QUuid &canvasID, int position)> moveArchivedCanvas;
    std::function<std::optional<QString>(const QUuid &canvasID)> canvasRetirementBlockReason;
    std::function<std::optional<QString>(const QUuid &canvasID)> canvasDeletionBlockReason;

private:
    void rebuild();
    bool ask(const QString &message, const QString &information, const QStringList &buttons);

    AppModel &m_model;
    std::shared_ptr<ModelClock> m_clock;
    Inputs m_inputs;
    bool m_built = false;
    std::optional<QUuid> m_renamingID;
    QString m_draft;
    ModelClock::Instant m_droppedAt{};
    QVBoxLayout *m_column;
    QWidget *m_content;
};

// The archive body of the sidebar: the search field and the folder list.
class SidebarArchiveBody : public QWidget
{
    Q_OBJECT
public:
    SidebarArchiveBody(AppModel &model, std::shared_ptr<ModelClock> clock, QWidget *parent = nullptr);
    void setSnapshot(const NoteSidebarSnapshot &snapshot);
    SidebarArchiveSearchField *searchField() const { return m_search; }
    SidebarArchiveFolderList *folderList() const { return m_list; }

private:
    SidebarArchiveSearchField *m_search;
    SidebarArchiveFolderList *m_list;
};

} // namespace vossel
