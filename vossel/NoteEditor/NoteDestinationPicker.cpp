#include "vossel/NoteEditor/NoteDestinationPicker.h"

#include "VosselCore/Base/UUID.h"
#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vossel {

NoteDestinationPickerKind NoteDestinationPickerKind::merge()
{
    return {QStringLiteral("다른 노트와 합치기"), QStringLiteral("합칠 메모가 없어요"),
            QStringLiteral("이 메모의 글 전체를 선택한 메모의 맨 아래에 붙이고, 이 메모는 삭제합니다."),
            QStringLiteral("합치기"), QStringLiteral("메모를 합쳤어요"), QStringLiteral("메모를 합치지 못했어요."),
            QStringLiteral("note-merge-picker"), QStringLiteral("note-merge-search"),
            QStringLiteral("note-merge-destination-"), QString(), QStringLiteral("note-merge-confirm"),
            QStringLiteral("note-merge-success"), QStringLiteral("note-merge-empty")};
}

NoteDestinationPickerKind NoteDestinationPickerKind::transfer()
{
    return {QStringLiteral("해야 할 일 옮기기"), QStringLiteral("옮길 메모가 없어요"),
            QStringLiteral("선택한 메모의 맨 아래로 이동합니다."), QStringLiteral("이동"),
            QStringLiteral("해야 할 일을 옮겼어요"), QStringLiteral("해야 할 일을 옮기지 못했어요."),
            QStringLiteral("checklist-transfer-picker"), QStringLiteral("checklist-transfer-search"),
            QStringLiteral("checklist-transfer-destination-"), QStringLiteral("checklist-transfer-load-more"),
            QStringLiteral("checklist-transfer-confirm"), QStringLiteral("checklist-transfer-success"),
            QStringLiteral("checklist-transfer-empty")};
}

// ---------------------------------------------------------------- state

NoteDestinationPickerState::NoteDestinationPickerState(std::vector<NoteDestinationCandidate> candidates)
    : m_candidates(std::move(candidates))
{
}

void NoteDestinationPickerState::setQuery(const QString &query)
{
    m_query = query;
    m_visibleLimit = pageSize;
    m_selectedID.reset();
    m_failure.reset();
}

void NoteDestinationPickerState::select(const QUuid &id)
{
    m_selectedID = id;
    m_failure.reset();
}

void NoteDestinationPickerState::showMore()
{
    m_visibleLimit += pageSize;
}

std::vector<NoteDestinationCandidate> NoteDestinationPickerState::filtered() const
{
    return NoteDestinationCandidates::filtered(m_query, m_candidates);
}

std::vector<NoteDestinationCandidate> NoteDestinationPickerState::listed() const
{
    std::vector<NoteDestinationCandidate> all = filtered();
    if (qsizetype(all.size()) > m_visibleLimit)
        all.resize(size_t(m_visibleLimit));
    return all;
}

bool NoteDestinationPickerState::hasMore() const
{
    return qsizetype(filtered().size()) > m_visibleLimit;
}

void NoteDestinationPickerState::confirm(const std::function<bool(const QUuid &)> &operation,
                                         const std::function<std::optional<QString>()> &actionError,
                                         const QString &fallback)
{
    if (!m_selectedID || !operation)
        return;
    if (operation(*m_selectedID)) {
        m_succeeded = true;
        return;
    }
    m_failure = (actionError ? actionError() : std::nullopt).value_or(fallback);
}

// ---------------------------------------------------------------- sheet

NoteDestinationPicker::NoteDestinationPicker(NoteDestinationPickerKind kind, QString secondLine,
                                             std::vector<NoteDestinationCandidate> candidates, Operation operation,
                                             QWidget *parent)
    : QDialog(parent), m_kind(std::move(kind)), m_state(std::move(candidates)), m_operation(std::move(operation))
{
    schedule = [this](int ms, std::function<void()> run) { QTimer::singleShot(ms, this, std::move(run)); };
    setObjectName(m_kind.sheetID);
    setWindowModality(Qt::WindowModal);
    setFixedSize(520, 510);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, textEditingColor(TextEditingColor::paper));
    palette.setColor(QPalette::WindowText, textEditingColor(TextEditingColor::ink));
    setPalette(palette);
    const QString muted = textEditingColor(TextEditingColor::muted).name();
    const QString accent = textEditingColor(TextEditingColor::accent).name();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(22, 20, 22, 14);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(5);
    auto *title = new QLabel(m_kind.title, this);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600;"));
    auto *second = new QLabel(secondLine, this);
    second->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(muted));
    second->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(second);
    header->addLayout(titles, 1);
    m_close = new QPushButton(QStringLiteral("취소"), this);
    m_close->setMinimumHeight(32);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_bodies = new QStackedLayout;
    column->addLayout(m_bodies, 1);

    m_list = new QWidget(this);
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(22, 16, 22, 0);
    list->setSpacing(12);
    m_search = new QLineEdit(m_list);
    m_search->setObjectName(m_kind.searchID);
    m_search->setPlaceholderText(QStringLiteral("메모 제목, 캔버스 또는 미리보기 검색"));
    m_search->setFixedHeight(34);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &q) {
        m_state.setQuery(q);
        render();
    });
    list->addWidget(m_search);
    auto *scroll = new QScrollArea(m_list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *rowsHost = new QWidget(scroll);
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setSpacing(7);
    m_rows->setContentsMargins(0, 1, 0, 1);
    scroll->setWidget(rowsHost);
    list->addWidget(scroll, 1);
    m_failure = new QLabel(m_list);
    m_failure->setStyleSheet(QStringLiteral("font-size: 11px; color: red;"));
    list->addWidget(m_failure);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(0, 14, 0, 14);
    auto *explanation = new QLabel(m_kind.explanation, m_list);
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(muted));
    footer->addWidget(explanation, 1);
    m_confirm = new QPushButton(m_kind.confirm, m_list);
    m_confirm->setObjectName(m_kind.confirmID);
    m_confirm->setMinimumHeight(32);
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &NoteDestinationPicker::confirm);
    footer->addWidget(m_confirm);
    list->addLayout(footer);
    m_bodies->addWidget(m_list);

    m_success = new QLabel(QStringLiteral("✓\n") + m_kind.success, this);
    m_success->setObjectName(m_kind.successID);
    static_cast<QLabel *>(m_success)->setAlignment(Qt::AlignCenter);
    m_success->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 500;"));
    m_bodies->addWidget(m_success);

    m_empty = new QLabel(m_kind.emptyTitle + QStringLiteral("\n보관하지 않은 다른 메모를 만든 뒤 다시 시도해 주세요."), this);
    m_empty->setObjectName(m_kind.emptyID);
    static_cast<QLabel *>(m_empty)->setAlignment(Qt::AlignCenter);
    m_bodies->addWidget(m_empty);
    Q_UNUSED(accent);
    render();
}

NoteDestinationPicker *NoteDestinationPicker::forMerge(
    const QUuid &sourceNoteID, const QString &sourceTitle, const std::vector<Note> &mergeCandidates,
    const std::vector<MemoCanvas> &canvases, std::function<bool(const QUuid &, const QUuid &)> mergeNotes,
    std::function<std::optional<QString>()> actionError, QWidget *parent)
{
    Operation operation;
    operation.snapshotNotes = [sourceNoteID](const QUuid &destination) {
        return std::vector<QUuid>{sourceNoteID, destination};
    };
    operation.perform = [sourceNoteID, mergeNotes](const QUuid &destination) {
        return mergeNotes && mergeNotes(sourceNoteID, destination);
    };
    operation.actionError = std::move(actionError);
    return new NoteDestinationPicker(
        NoteDestinationPickerKind::merge(), sourceTitle,
        NoteDestinationCandidates::make(mergeCandidates, NoteDestinationCandidates::canvasNames(canvases)),
        std::move(operation), parent);
}

NoteDestinationPicker *NoteDestinationPicker::forTransfer(
    const ChecklistTransferRequest &request,
    std::function<bool(const QUuid &, const QUuid &, const QUuid &)> moveChecklistItem,
    std::function<std::optional<QString>()> actionError, QWidget *parent)
{
    Operation operation;
    const QUuid source = request.sourceNoteID, item = request.itemID;
    operation.snapshotNotes = [source](const QUuid &destination) { return std::vector<QUuid>{source, destination}; };
    operation.perform = [=](const QUuid &destination) {
        return moveChecklistItem && moveChecklistItem(item, source, destination);
    };
    operation.actionError = std::move(actionError);
    return new NoteDestinationPicker(NoteDestinationPickerKind::transfer(),
                                     request.itemText.isEmpty() ? QStringLiteral("내용 없는 해야 할 일") : request.itemText,
                                     request.candidates, std::move(operation), parent);
}

void NoteDestinationPicker::confirm()
{
    if (!m_state.selectedID() || m_state.succeeded())
        return;
    // Open editors of both memos commit what they compose before the memos are read.
    if (m_operation.snapshotNotes)
        for (const QUuid &id : m_operation.snapshotNotes(*m_state.selectedID()))
            ChecklistTransferCompositionObserver::postWillCaptureSnapshot(id);
    m_state.confirm(m_operation.perform, m_operation.actionError, m_kind.fallbackFailure);
    if (m_state.succeeded() && schedule) {
        QPointer<NoteDestinationPicker> self(this);
        schedule(closeDelayMilliseconds, [self] {
            if (self && self->isVisible())
                self->accept();
        });
    }
    render();
}

void NoteDestinationPicker::render()
{
    m_close->setText(m_state.succeeded() ? QStringLiteral("닫기") : QStringLiteral("취소"));
    if (m_state.succeeded()) {
        m_bodies->setCurrentWidget(m_success);
        return;
    }
    if (m_state.candidates().empty()) {
        m_bodies->setCurrentWidget(m_empty);
        m_confirm->setEnabled(false);
        return;
    }
    m_bodies->setCurrentWidget(m_list);
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *host = m_rows->parentWidget();
    const QString accent = textEditingColor(TextEditingColor::accent).name();
    const auto listed = m_state.listed();
    for (const NoteDestinationCandidate &c : listed) {
        const bool selected = m_state.selectedID() == c.id;
        QString label = (selected ? QStringLiteral("● ") : QStringLiteral("○ ")) + c.title;
        if (!c.preview.isEmpty())
            label += u'\n' + c.preview;
        label += u'\n' + c.canvasName;
        auto *row = new QPushButton(label, host);
        row->setObjectName(m_kind.rowPrefix + uuidText(c.id));
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 11px; border-radius: 9px; border: %1;")
                               .arg(selected ? QStringLiteral("1px solid %1").arg(accent) : QStringLiteral("1px solid #ddd")));
        const QUuid id = c.id;
        connect(row, &QPushButton::clicked, this, [this, id] {
            m_state.select(id);
            render();
        });
        m_rows->addWidget(row);
    }
    if (listed.empty()) {
        auto *none = new QLabel(QStringLiteral("검색과 맞는 메모가 없어요."), host);
        m_rows->addWidget(none);
    }
    if (m_state.hasMore()) {
        auto *more = new QPushButton(QStringLiteral("더 보기"), host);
        more->setFlat(true);
        if (!m_kind.loadMoreID.isEmpty())
            more->setObjectName(m_kind.loadMoreID);
        connect(more, &QPushButton::clicked, this, [this] {
            m_state.showMore();
            render();
        });
        m_rows->addWidget(more);
    }
    m_rows->addStretch(1);
    m_failure->setText(m_state.failure().value_or(QString()));
    m_failure->setVisible(m_state.failure().has_value());
    m_confirm->setEnabled(m_state.selectedID().has_value());
}

} // namespace vossel
