#include "vossel/NoteEditor/NoteEditor.h"

#include "VosselCore/Archive/ArchiveFolder.h"
#include "VosselCore/Base/UUID.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Skin/VosselTheme.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteEditorSmallActions.h"
#include "vossel/NoteEditor/NoteEditorSymbolButton.h"
#include "vossel/NoteEditor/NoteEditorTexts.h"
#include "vossel/NoteEditor/NoteIndexRow.h"
#include "vossel/NoteEditor/NoteOriginBands.h"
#include "vossel/NoteEditor/NoteScheduleTimeEditor.h"
#include "vossel/NoteEditor/NoteTagEditor.h"
#include "vossel/TextEditing/NoteTextView.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vossel {

namespace {

QString css(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

// Escape in the find field closes the find.
class EscapeFilter : public QObject
{
public:
    EscapeFilter(std::function<void()> onEscape, QObject *parent) : QObject(parent), m_onEscape(std::move(onEscape)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_onEscape();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEscape;
};

// A symbol drawn in place, taking no clicks.
QWidget *symbolLabel(SymbolName symbol, double size, const QColor &color, QWidget *parent)
{
    const int side = int(std::ceil(size + 2));
    auto *label = new NoteEditorSymbolButton(symbol, size, QSize(side, side), parent);
    label->setColor(color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setCursor(Qt::ArrowCursor);
    return label;
}

} // namespace

// --- body column: origin rows, title with find, body, attachment row

void NoteEditor::buildBodyColumn(QVBoxLayout *column)
{
    const Note note = currentNote().value_or(Note{});
    auto *box = new QWidget(m_editorPage);
    box->setObjectName(QStringLiteral("editor-body-column"));
    m_bodyColumn = new QVBoxLayout(box);

    m_readingOriginSlot = new QVBoxLayout;
    m_readingOriginSlot->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->addLayout(m_readingOriginSlot);

    m_originRows = new QWidget(box);
    m_originRows->setObjectName(QStringLiteral("editor-origin-rows"));
    m_originRows->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 500; color: %1;")
                                    .arg(css(withAlpha(VosselTheme::muted(), 0.85))));
    auto *origin = new QVBoxLayout(m_originRows);
    origin->setContentsMargins(0, 0, 0, 0);
    origin->setSpacing(4);
    m_aiBadge = new QLabel(QStringLiteral("AI가 쓴 메모"), m_originRows);
    m_aiBadge->setObjectName(QStringLiteral("editor-ai-origin"));
    origin->addWidget(m_aiBadge);
    m_archiveRow = new QWidget(m_originRows);
    m_archiveRow->setObjectName(QStringLiteral("editor-archived-note"));
    auto *archiveRow = new QHBoxLayout(m_archiveRow);
    archiveRow->setContentsMargins(0, 2, 0, 0);
    archiveRow->setSpacing(8);
    archiveRow->addWidget(symbolLabel(u"archivebox", 10, VosselTheme::muted(), m_archiveRow));
    m_archiveLocation = new QLabel(m_archiveRow);
    m_archiveLocation->setObjectName(QStringLiteral("editor-archive-location"));
    m_archiveLocation->setMinimumWidth(20);
    m_archiveLocation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    archiveRow->addWidget(m_archiveLocation, 1);
    m_restoreButton = new QPushButton(QStringLiteral("캔버스로 보내기"), m_archiveRow);
    m_restoreButton->setObjectName(QStringLiteral("editor-restore-note"));
    m_restoreButton->setFlat(true);
    m_restoreButton->setCursor(Qt::PointingHandCursor);
    m_restoreButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 10px; }")
                                       .arg(css(VosselTheme::accent())));
    connect(m_restoreButton, &QPushButton::clicked, this, &NoteEditor::sendArchivedNoteToCanvas);
    archiveRow->addWidget(m_restoreButton);
    origin->addWidget(m_archiveRow);
    m_sourceLink = new QPushButton(QStringLiteral("원본 메모"), m_originRows);
    m_sourceLink->setObjectName(QStringLiteral("editor-open-source-note"));
    m_sourceLink->setFlat(true);
    m_sourceLink->setCursor(Qt::PointingHandCursor);
    m_sourceLink->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 10px; text-align: left; }")
                                    .arg(css(VosselTheme::accent())));
    connect(m_sourceLink, &QPushButton::clicked, this, [this] {
        const auto note = currentNote();
        if (note && note->aiOrigin && m_context.openNoteWindow)
            m_context.openNoteWindow(note->aiOrigin->sourceNoteID);
    });
    origin->addWidget(m_sourceLink, 0, Qt::AlignLeft);
    m_pairOriginSlot = new QVBoxLayout;
    m_pairOriginSlot->setContentsMargins(0, 0, 0, 0);
    origin->addLayout(m_pairOriginSlot);
    m_bodyColumn->addWidget(m_originRows);

    // Title row: the title field, then the find capsule and its switch.
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_titleConfiguration = makeTitleConfiguration(note);
    m_title = new NoteTitleTextView(m_titleConfiguration, m_focus, box);
    titleRow->addWidget(m_title, 1);
    auto *findControls = new QHBoxLayout;
    findControls->setSpacing(5);
    m_searchCapsule = new QWidget(box);
    m_searchCapsule->setObjectName(QStringLiteral("editor-search-capsule"));
    m_searchCapsule->setFixedHeight(24);
    m_searchCapsule->setAttribute(Qt::WA_StyledBackground);
    m_searchCapsule->setStyleSheet(QStringLiteral("QWidget#editor-search-capsule { background: %1; border: 0.7px solid %2;"
                                                  " border-radius: 6px; }")
                                       .arg(css(withAlpha(VosselTheme::raisedSurface(), 0.6452)),
                                            css(withAlpha(VosselTheme::line(), 0.7))));
    auto *capsule = new QHBoxLayout(m_searchCapsule);
    capsule->setContentsMargins(7, 0, 7, 0);
    capsule->setSpacing(4);
    capsule->addWidget(symbolLabel(u"magnifyingglass", 10, VosselTheme::muted(), m_searchCapsule));
    m_searchField = new QLineEdit(m_searchCapsule);
    m_searchField->setObjectName(QStringLiteral("editor-search-field"));
    m_searchField->setPlaceholderText(QStringLiteral("본문 찾기"));
    m_searchField->setFrame(false);
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit { font-size: 11px; background: transparent; }"));
    connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString &text) { m_find.setSearchText(text); });
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { m_find.submit(); });
    m_searchField->installEventFilter(new EscapeFilter(
        [this] {
            m_find.close();
            render();
        },
        m_searchField));
    capsule->addWidget(m_searchField);
    m_searchCount = new QLabel(m_searchCapsule);
    m_searchCount->setObjectName(QStringLiteral("editor-search-count"));
    m_searchCount->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(css(VosselTheme::muted())));
    capsule->addWidget(m_searchCount);
    findControls->addWidget(m_searchCapsule);
    m_searchToggle = new NoteEditorSymbolButton(u"magnifyingglass", 12, QSize(22, 22), box);
    m_searchToggle->setObjectName(QStringLiteral("editor-search-toggle"));
    connect(m_searchToggle, &QAbstractButton::clicked, this, [this] {
        m_find.toggle();
        render();
        if (m_find.isOpen())
            m_searchField->setFocus();
    });
    findControls->addWidget(m_searchToggle);
    titleRow->addLayout(findControls);
    m_bodyColumn->addLayout(titleRow);

    m_bodyConfiguration = makeBodyConfiguration(note);
    m_body = new NoteTextView(m_bodyConfiguration, box);
    m_body->textView()->focusBridge = m_focus;
    m_focus->body = m_body->textView();
    m_focus->title = m_title->textView();
    m_bodyColumn->addWidget(m_body, 1);

    // Attachment row: a PDF, else a file.
    m_attachmentRow = new QPushButton(box);
    m_attachmentRow->setFlat(true);
    m_attachmentRow->setCursor(Qt::PointingHandCursor);
    m_attachmentRow->setAttribute(Qt::WA_StyledBackground);
    m_attachmentRow->setMinimumHeight(56);
    m_attachmentRow->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 10px; border: none; }")
                                       .arg(css(withAlpha(VosselTheme::accent(), 0.07))));
    auto *row = new QHBoxLayout(m_attachmentRow);
    row->setContentsMargins(11, 11, 11, 11);
    row->setSpacing(10);
    m_attachmentIcon = new QLabel(m_attachmentRow);
    m_attachmentIcon->setFixedSize(30, 30);
    m_attachmentIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_attachmentIcon);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    m_attachmentName = new QLabel(m_attachmentRow);
    m_attachmentName->setObjectName(QStringLiteral("editor-attachment-name"));
    m_attachmentName->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: %1;").arg(css(VosselTheme::ink())));
    m_attachmentName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_attachmentName->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(m_attachmentName);
    m_attachmentDetail = new QLabel(m_attachmentRow);
    m_attachmentDetail->setObjectName(QStringLiteral("editor-attachment-detail"));
    m_attachmentDetail->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(css(VosselTheme::muted())));
    m_attachmentDetail->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(m_attachmentDetail);
    row->addLayout(lines, 1);
    m_attachmentOpen = new QLabel(m_attachmentRow);
    m_attachmentOpen->setObjectName(QStringLiteral("editor-attachment-open"));
    m_attachmentOpen->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(css(VosselTheme::accent())));
    m_attachmentOpen->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_attachmentOpen);
    connect(m_attachmentRow, &QPushButton::clicked, this, [this] {
        const auto note = currentNote();
        if (!note)
            return;
        if (note->pdf) {
            if (m_context.openPDF)
                m_context.openPDF(m_noteID);
        } else if (note->file && m_context.openAttachment) {
            m_context.openAttachment(m_noteID);
        }
    });
    m_bodyColumn->addWidget(m_attachmentRow);

    column->addWidget(box, 1);
}

void NoteEditor::renderOrigin(const Note &note)
{
    const bool sourceExists = note.aiOrigin && m_context.note && m_context.note(note.aiOrigin->sourceNoteID);
    const bool shown = note.isArchived() || note.aiOrigin || note.pairThoughtAdoption;
    m_originRows->setVisible(shown);
    m_aiBadge->setVisible(note.aiOrigin.has_value());
    m_archiveRow->setVisible(note.isArchived());
    if (note.isArchived()) {
        const QUuid folder = m_context.archiveFolderID ? m_context.archiveFolderID(m_noteID) : ArchiveFolder::baseID();
        const QString text = NoteEditorTexts::archiveLocationText(
            folder.isNull() ? ArchiveFolder::baseID() : folder, ArchiveFolder::baseID(),
            m_context.archiveFolderName ? m_context.archiveFolderName(folder) : std::nullopt);
        m_archiveLocationText = text;
        m_archiveLocation->setToolTip(text);
        m_archiveLocation->setText(m_archiveLocation->fontMetrics().elidedText(
            text, Qt::ElideMiddle, std::max(20, m_archiveLocation->width())));
        m_restoreButton->setEnabled(hasStore());
    }
    m_sourceLink->setVisible(sourceExists);

    // The bands are rebuilt only when what they show changes, so an open band stays open.
    if (note.readingOrigin != m_shownReadingOrigin) {
        clearLayout(m_readingOriginSlot);
        m_shownReadingOrigin = note.readingOrigin;
        if (note.readingOrigin)
            m_readingOriginSlot->addWidget(new NoteReadingOriginView(*note.readingOrigin, nullptr, m_editorPage));
    }
    const auto pairSources = note.pairThoughtAdoption ? std::optional(note.pairThoughtAdoption->sourceIDs) : std::nullopt;
    if (pairSources != m_shownPairSources) {
        clearLayout(m_pairOriginSlot);
        m_shownPairSources = pairSources;
        if (pairSources) {
            NotePairThoughtOriginView::Services services;
            services.noteExists = [this](const QUuid &id) { return m_context.note && m_context.note(id).has_value(); };
            services.openWindow = [this](const QUuid &id) {
                if (m_context.openNoteWindow)
                    m_context.openNoteWindow(id);
            };
            m_pairOriginSlot->addWidget(new NotePairThoughtOriginView(services, *pairSources, m_originRows));
        }
    }
}

void NoteEditor::renderFind(const Note &note)
{
    const bool open = m_find.isOpen();
    m_searchCapsule->setVisible(open);
    m_searchField->setFixedWidth(int(metrics().searchFieldWidth()));
    if (m_searchField->text() != m_find.searchText())
        m_searchField->setText(m_find.searchText());
    const auto &active = m_find.activeSearch();
    m_searchCount->setVisible(active && !active->isEmpty());
    if (m_searchCount->isVisibleTo(m_searchCapsule))
        m_searchCount->setText(QStringLiteral("%1건").arg(m_find.matchCount(note.body)));
    m_searchToggle->setSymbol(open ? SymbolName(u"xmark.circle") : SymbolName(u"magnifyingglass"));
    m_searchToggle->setColor(open ? VosselTheme::accent() : VosselTheme::muted());
    m_searchToggle->setHelp(open ? QStringLiteral("찾기 닫기") : QStringLiteral("본문에서 찾기"));
}

void NoteEditor::renderAttachment(const Note &note)
{
    const QString id = uuidText(m_noteID);
    if (note.pdf) {
        m_attachmentRow->setObjectName(QStringLiteral("editor-pdf-open-") + id);
        m_attachmentIcon->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"doc.richtext", 23, VosselTheme::accent(), QFont::Light))
                                        .scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_attachmentName->setText(m_attachmentName->fontMetrics().elidedText(
            note.pdf->filename, Qt::ElideRight, std::max(40, m_attachmentName->width())));
        m_attachmentName->setToolTip(note.pdf->filename);
        m_attachmentDetail->setText(NoteEditorTexts::byteCount(note.pdf->byteCount));
        m_attachmentOpen->setText(QStringLiteral("미리보기로 열기 ↗"));
        m_attachmentRow->show();
        return;
    }
    if (note.file && !note.isSecureCard()) {
        m_attachmentRow->setObjectName(QStringLiteral("editor-file-open-") + id);
        const QMimeDatabase mimes;
        const QMimeType type = mimes.mimeTypeForFile(note.file->filename, QMimeDatabase::MatchExtension);
        QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (icon.isNull())
            icon = QFileIconProvider().icon(QFileIconProvider::File);
        m_attachmentIcon->setPixmap(icon.pixmap(30, 30));
        // The middle goes first, so the extension stays visible.
        m_attachmentName->setText(m_attachmentName->fontMetrics().elidedText(
            note.file->filename, Qt::ElideMiddle, std::max(40, m_attachmentName->width())));
        m_attachmentName->setToolTip(note.file->filename);
        m_attachmentDetail->setText(NoteEditorTexts::fileDetail(*note.file));
        m_attachmentOpen->setText(NoteEditorTexts::fileOpenLabel(*note.file) + QStringLiteral(" ↗"));
        m_attachmentRow->show();
        return;
    }
    m_attachmentRow->hide();
}

// --- lower panel

void NoteEditor::buildLower(QVBoxLayout *column)
{
    // Tags, schedules and place, the index row and the save status, inside the body column.
    m_lowerSections = new QWidget(m_editorPage);
    m_lowerSections->setObjectName(QStringLiteral("editor-lower-sections"));
    auto *sections = new QVBoxLayout(m_lowerSections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(6);

    m_foldHide = new NoteEditorSymbolButton(u"chevron.down", 9, QSize(18, 22), m_lowerSections);
    m_foldHide->setObjectName(QStringLiteral("editor-lower-hide"));
    m_foldHide->setWeight(QFont::DemiBold);
    m_foldHide->setColor(withAlpha(VosselTheme::accent(), 0.8));
    m_foldHide->setHelp(QStringLiteral("태그와 이어지는 생각 숨기기"));
    connect(m_foldHide, &QAbstractButton::clicked, this, [this] { toggleLowerPanel(true); });
    NoteTagServices tagServices = m_context.tags;
    if (!tagServices.note)
        tagServices.note = m_context.note;
    if (!tagServices.hasStore)
        tagServices.hasStore = m_context.hasStore;
    m_tags = new NoteTagEditor(tagServices, m_noteID, m_foldHide, 12, m_lowerSections);
    sections->addWidget(m_tags);

    m_placeRow = new QWidget(m_lowerSections);
    m_placeRow->setObjectName(QStringLiteral("editor-place-row"));
    auto *placeRow = new QHBoxLayout(m_placeRow);
    placeRow->setContentsMargins(0, 0, 0, 0);
    placeRow->setSpacing(8);
    auto *chipBox = new QWidget(m_placeRow);
    chipBox->setObjectName(QStringLiteral("editor-schedule-strip"));
    m_scheduleChips = new QHBoxLayout(chipBox);
    m_scheduleChips->setContentsMargins(0, 0, 0, 0);
    m_scheduleChips->setSpacing(6);
    chipBox->setFixedHeight(27);
    placeRow->addWidget(chipBox);
    placeRow->addStretch(1);
    m_place = new QLabel(m_placeRow);
    m_place->setObjectName(QStringLiteral("editor-memo-place"));
    m_place->setStyleSheet(QStringLiteral("font-size: 10.5px; font-weight: 500; color: %1;").arg(css(VosselTheme::muted())));
    placeRow->addWidget(m_place);
    sections->addWidget(m_placeRow);

    m_indexRow = new NoteIndexRow(m_context.indexes, m_lowerSections);
    sections->addWidget(m_indexRow);

    m_saveStatus = new QWidget(m_lowerSections);
    m_saveStatus->setObjectName(QStringLiteral("save-status"));
    m_saveStatusRows = new QVBoxLayout(m_saveStatus);
    m_saveStatusRows->setContentsMargins(0, 0, 0, 0);
    m_saveStatusRows->setSpacing(7);
    sections->addWidget(m_saveStatus);
    m_bodyColumn->addWidget(m_lowerSections);

    m_hairline = new QWidget(m_editorPage);
    m_hairline->setObjectName(QStringLiteral("editor-hairline"));
    m_hairline->setFixedHeight(1);
    m_hairline->setAttribute(Qt::WA_StyledBackground);
    m_hairline->setStyleSheet(QStringLiteral("background: %1;").arg(css(withAlpha(VosselTheme::line(), 0.75))));
    auto *hairlineRow = new QHBoxLayout;
    hairlineRow->setObjectName(QStringLiteral("editor-hairline-row"));
    hairlineRow->addWidget(m_hairline);
    column->addLayout(hairlineRow);
    m_hairlineRow = hairlineRow;

    m_summaryRow = new QWidget(m_editorPage);
    m_summaryRow->setObjectName(QStringLiteral("editor-lower-collapsed"));
    m_summaryRow->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 500; color: %1;").arg(css(VosselTheme::muted())));
    auto *summary = new QHBoxLayout(m_summaryRow);
    summary->setSpacing(6);
    summary->addWidget(symbolLabel(u"tag", 9, VosselTheme::muted(), m_summaryRow));
    m_summaryText = new QLabel(m_summaryRow);
    m_summaryText->setObjectName(QStringLiteral("editor-tag-summary"));
    m_summaryText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summary->addWidget(m_summaryText, 1);
    summary->addSpacing(4);
    m_foldShow = new NoteEditorSymbolButton(u"chevron.up", 9, QSize(18, 22), m_summaryRow);
    m_foldShow->setObjectName(QStringLiteral("editor-lower-show"));
    m_foldShow->setWeight(QFont::DemiBold);
    m_foldShow->setColor(withAlpha(VosselTheme::accent(), 0.8));
    m_foldShow->setHelp(QStringLiteral("태그와 이어지는 생각 보기"));
    connect(m_foldShow, &QAbstractButton::clicked, this, [this] { toggleLowerPanel(false); });
    summary->addWidget(m_foldShow);
    column->addWidget(m_summaryRow);
}

void NoteEditor::applyMetrics()
{
    const NoteEditorMetrics m = metrics();
    const auto i = [](double v) { return int(std::lround(v)); };
    m_header->setContentsMargins(i(m.headerHorizontalPadding()), i(m.headerTopPadding()), i(m.headerHorizontalPadding()),
                                 i(m.headerBottomPadding()));
    m_header->setSpacing(i(m.headerSpacing()));
    m_bodyColumn->setContentsMargins(i(m.bodyHorizontalPadding()), i(m.bodyTopPadding()), i(m.bodyHorizontalPadding()),
                                     i(m.bodyBottomPadding()));
    m_bodyColumn->setSpacing(i(m.bodySpacing()));
    if (m_body)
        m_body->setMinimumHeight(i(m.bodyMinimumHeight()));
    m_hairlineRow->setContentsMargins(i(m.bodyHorizontalPadding()), 0, i(m.bodyHorizontalPadding()), 0);
    m_summaryRow->layout()->setContentsMargins(i(m.bodyHorizontalPadding()), i(m.summaryTopPadding()),
                                               i(m.bodyHorizontalPadding()), i(m.summaryBottomPadding()));
}

void NoteEditor::toggleLowerPanel(bool drawnFor)
{
    // A press on an arrow drawn for a state that has changed since does nothing.
    NoteEditorSmallActions(m_context.defaults).toggleLowerPanel(drawnFor);
    render();
}

void NoteEditor::renderLower(const Note &note)
{
    const bool visible = lowerPanelVisible();
    m_lowerSections->setVisible(visible);
    m_hairline->setVisible(visible);
    m_summaryRow->setVisible(!visible);
    if (!visible) {
        const int related = m_context.relatedNoteCount ? m_context.relatedNoteCount(m_noteID) : 0;
        m_summaryText->setText(NoteEditorTexts::tagSummary(note.tags, related));
        m_summaryText->setToolTip(m_summaryText->text());
        return;
    }
    m_tags->render();

    // Schedule chips, earliest first.
    clearLayout(m_scheduleChips);
    const auto events = schedules();
    m_scheduleChips->parentWidget()->setVisible(!events.empty());
    for (const NoteScheduleEvent &event : events) {
        auto *chip = new QPushButton(NoteEditorTexts::scheduleChip(m_context.dateFormat, event.start, event.isAllDay),
                                     m_scheduleChips->parentWidget());
        chip->setObjectName(QStringLiteral("note-schedule-") + event.id);
        chip->setIcon(VosselSymbol::icon(u"calendar", 10, VosselTheme::accent()));
        chip->setToolTip(NoteEditorTexts::scheduleChipHelp(event.isAllDay, event.sourceText));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton { font-size: 10px; font-weight: 500; color: %1; background: %2;"
                                           " border: none; border-radius: 12px; padding: 6px 8px; }")
                                .arg(css(VosselTheme::accent()), css(withAlpha(VosselTheme::accent(), 0.08))));
        const NoteScheduleEvent copy = event;
        connect(chip, &QPushButton::clicked, this, [this, copy] {
            if (copy.isAllDay)
                showScheduleInCalendar(copy);
            else
                openTimeEditor(copy.id);
        });
        m_scheduleChips->addWidget(chip);
    }

    const auto place = m_context.place ? m_context.place(m_noteID) : std::nullopt;
    m_place->setVisible(place.has_value());
    if (place) {
        m_place->setText(place->title);
        m_place->setToolTip(place->title);
    }
    const bool indexCard = m_context.isIndexCard && m_context.isIndexCard(m_noteID);
    m_indexRow->setVisible(!indexCard);
    if (!indexCard)
        m_indexRow->show(m_noteID, m_context.indexCards ? m_context.indexCards(m_noteID) : std::vector<NoteIndexEntry>{},
                         hasStore());
    renderSaveStatus(note);
}

void NoteEditor::renderSaveStatus(const Note &note)
{
    clearLayout(m_saveStatusRows);
    const auto archiveError = m_context.archiveError ? m_context.archiveError(m_noteID) : std::nullopt;
    const auto saveError = m_context.saveError ? m_context.saveError(m_noteID) : std::nullopt;
    const auto noticeNote = m_context.archiveNoticeNoteID ? m_context.archiveNoticeNoteID() : std::nullopt;
    const bool noticeMatches = note.isArchived() && noticeNote && *noticeNote == m_noteID;
    m_saveStatus->setVisible(archiveError || saveError || noticeMatches);
    const auto errorRow = [&](const QString &sentence, const QString &buttonText, const QString &identifier,
                              const QString &buttonIdentifier) {
        auto *row = new QWidget(m_saveStatus);
        row->setObjectName(identifier);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto *text = new QLabel(sentence, row);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setStyleSheet(QStringLiteral("font-size: 11px; color: red;"));
        layout->addWidget(text, 1, Qt::AlignTop);
        auto *button = new QPushButton(buttonText, row);
        button->setObjectName(buttonIdentifier);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("font-size: 11px;"));
        layout->addWidget(button, 0, Qt::AlignTop);
        m_saveStatusRows->addWidget(row);
        return button;
    };
    if (archiveError) {
        QPushButton *retry = errorRow(*archiveError, QStringLiteral("다시 시도"), QStringLiteral("editor-archive-error"),
                                      QStringLiteral("editor-retry-archive"));
        retry->setEnabled(hasStore());
        connect(retry, &QPushButton::clicked, this, &NoteEditor::retryArchive, Qt::QueuedConnection);
    }
    if (saveError) {
        QPushButton *again = errorRow(*saveError, QStringLiteral("다시 저장"), QStringLiteral("editor-save-error"),
                                      QStringLiteral("editor-save-again"));
        connect(
            again, &QPushButton::clicked, this,
            [this] {
                if (m_context.saveNote)
                    m_context.saveNote(m_noteID);
                scheduleRender();
            },
            Qt::QueuedConnection);
    } else if (noticeMatches) {
        auto *row = new QWidget(m_saveStatus);
        row->setObjectName(QStringLiteral("editor-archived-notice"));
        row->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(css(VosselTheme::muted())));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(5);
        layout->addWidget(symbolLabel(u"archivebox", 10, VosselTheme::muted(), row));
        layout->addWidget(new QLabel(QStringLiteral("메모를 보관했어요"), row));
        auto *undo = new QPushButton(QStringLiteral("실행 취소"), row);
        undo->setObjectName(QStringLiteral("editor-undo-archive"));
        undo->setFlat(true);
        undo->setEnabled(hasStore());
        undo->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 10px; }").arg(css(VosselTheme::accent())));
        connect(undo, &QPushButton::clicked, this, &NoteEditor::undoArchive, Qt::QueuedConnection);
        layout->addWidget(undo);
        layout->addStretch(1);
        m_saveStatusRows->addWidget(row);
    }
}

// --- schedules

void NoteEditor::openTimeEditor(const QString &eventID)
{
    closeTimeEditor();
    const auto events = schedules();
    const auto found = std::find_if(events.begin(), events.end(), [&](const auto &e) { return e.id == eventID; });
    if (found == events.end())
        return;
    m_editingEventID = eventID;
    const NoteScheduleEvent event = *found;
    auto *popup = new NoteScheduleTimeEditor(
        event, m_context.dateFormat, m_context.rescheduleCalendarEvent,
        [this, event] { showScheduleInCalendar(event); }, [this] { closeTimeEditor(); }, this);
    popup->setWindowFlag(Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &QObject::destroyed, this, [this, eventID] {
        if (m_editingEventID == eventID)
            m_editingEventID.reset();
    });
    m_timeEditor = popup;
    QWidget *chip = findChild<QWidget *>(QStringLiteral("note-schedule-") + eventID);
    const QPoint anchor = chip ? chip->mapToGlobal(QPoint(0, chip->height() + 4)) : mapToGlobal(QPoint(20, 60));
    popup->adjustSize();
    popup->move(anchor);
    popup->show();
}

void NoteEditor::closeTimeEditor()
{
    m_editingEventID.reset();
    if (m_timeEditor) {
        m_timeEditor->hide();
        m_timeEditor->deleteLater();
        m_timeEditor = nullptr;
    }
}

void NoteEditor::showScheduleInCalendar(const NoteScheduleEvent &event)
{
    if (m_context.revealCalendarEvent)
        m_context.revealCalendarEvent(event.start, event.id);
    // A visible library window already shows the board: no window moves.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith(u"library") && window->isVisible() && !window->isMinimized())
            return;
    if (m_context.keepHighlightThroughDeactivation)
        m_context.keepHighlightThroughDeactivation();
    const bool hadOwnWindow = m_context.isNoteWindowOpen && m_context.isNoteWindowOpen(m_noteID);
    if (m_context.openWindow)
        m_context.openWindow(QStringLiteral("library"));
    if (!hadOwnWindow)
        return;
    // The memo's window comes back in front of the library window just opened.
    const QUuid id = m_noteID;
    const auto raise = m_context.raiseNoteWindow;
    QTimer::singleShot(0, this, [raise, id] {
        if (raise)
            raise(id);
    });
}

} // namespace vossel
