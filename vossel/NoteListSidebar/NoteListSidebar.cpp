#include "vossel/NoteListSidebar/NoteListSidebar.h"

#include "vossel/NoteListSidebar/SidebarControls.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteSearchQuery.h"
#include "theme/Controls/VosselCapsulePicker.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/App/AppModel.h"
#include "vossel/NoteListSidebar/SidebarAIInbox.h"
#include "vossel/NoteListSidebar/SidebarArchiveBody.h"
#include "vossel/NoteListSidebar/SidebarBrand.h"
#include "vossel/NoteListSidebar/SidebarDestinationRow.h"
#include "vossel/NoteListSidebar/SidebarMemoList.h"
#include "vossel/NoteListSidebar/SidebarSearchIndex.h"
#include "vossel/NoteListSidebar/SidebarTagListView.h"
#include "vossel/Updates/AppUpdateEngineBridge.h"
#include "vossel/Updates/SidebarAppVersionBadge.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace vossel {

using CoreStrings::localized;

// --- search field ---

QString SidebarSearchLineEdit::query() const
{
    if (m_preedit.isEmpty())
        return text();
    QString q = text();
    q.insert(std::clamp<qsizetype>(cursorPosition(), 0, q.size()), m_preedit);
    return q;
}

void SidebarSearchLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    m_preedit = event->preeditString();
    emit queryChanged(query());
}

void SidebarSearchLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

QLabel *label(const QString &text, double size, QFont::Weight weight, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(VosselFont::system(size, weight));
    return l;
}

void setColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

// A divider line in the skin's line colour.
class Divider : public QWidget
{
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), VosselTheme::line()); }
};

// The tag toggle: "태그" and the number of entries shown.
class TagToggle : public QAbstractButton
{
public:
    TagToggle(QLabel *count, QWidget *parent) : QAbstractButton(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        QLabel *title = label(localized(QStringLiteral("태그")), 12, QFont::DemiBold, this);
        setColor(title, VosselTheme::accent());
        row->addWidget(title);
        count->setParent(this);
        row->addWidget(count);
        setFixedHeight(30);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

// --- the sidebar ---

NoteListSidebar::NoteListSidebar(AppModel &model, std::shared_ptr<ModelClock> clock,
                                 const NoteSidebarNeighbours &neighbours, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(std::move(clock))
    , m_neighbours(neighbours)
{
    setObjectName(QStringLiteral("note-sidebar"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    m_brand = new SidebarBrandView(this);
    m_brand->setOnOpenIndex([this] {
        if (openArchiveIndex)
            openArchiveIndex();
    });
    auto *brandBox = new QVBoxLayout;
    brandBox->setContentsMargins(13, 13, 13, 8);
    brandBox->addWidget(m_brand);
    column->addLayout(brandBox);

    // AI inbox.
    m_inbox = new SidebarAIInbox(this);
    m_inbox->onOpen = [this](const SidebarAIInboxSuggestion &s) {
        if (openInboxSuggestion)
            openInboxSuggestion(s);
    };
    auto *inboxBox = new QVBoxLayout;
    inboxBox->setContentsMargins(9, 0, 9, 10);
    inboxBox->addWidget(m_inbox);
    column->addLayout(inboxBox);

    // The archive entry row moves between the archive body and the footer.
    m_archiveRow = new SidebarDestinationRow(localized(QStringLiteral("보관함")), QStringLiteral("archivebox"), this);
    m_archiveRow->setObjectName(QStringLiteral("archive-toggle"));
    connect(m_archiveRow, &QAbstractButton::clicked, this, [this] { press(SidebarPress{SidebarPress::Kind::archive, {}}); });

    // Archive body.
    m_archiveRowSlotTop = new QVBoxLayout;
    m_archiveRowSlotTop->setContentsMargins(7, 0, 7, 0);
    column->addLayout(m_archiveRowSlotTop);
    m_archiveBody = new SidebarArchiveBody(model, m_clock, this);
    column->addWidget(m_archiveBody, 1);

    // Memo body.
    m_memoBody = new QWidget(this);
    auto *memo = new QVBoxLayout(m_memoBody);
    memo->setContentsMargins(0, 0, 0, 0);
    memo->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(13, 0, 9, 4);
    header->setSpacing(6);
    m_memoTitle = label(localized(QStringLiteral("최근 메모")), 12, QFont::DemiBold, m_memoBody);
    m_memoTitle->setObjectName(QStringLiteral("sidebar-memo-title"));
    setColor(m_memoTitle, VosselTheme::accent());
    m_memoCount = label(QStringLiteral("0"), 10.5, QFont::Medium, m_memoBody);
    m_memoCount->setObjectName(QStringLiteral("sidebar-memo-count"));
    setColor(m_memoCount, VosselTheme::muted());
    auto *box = new SidebarSearchBox(m_memoBody, 8, 8, 10.5);
    box->setFixedHeight(26);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(8 + 12 + 5, 0, 8, 0);
    boxRow->setSpacing(5);
    m_search = new SidebarSearchLineEdit(box);
    m_search->setObjectName(QStringLiteral("note-search"));
    m_search->setAccessibleName(localized(QStringLiteral("메모 검색")));
    m_search->setPlaceholderText(localized(QStringLiteral("메모 검색")));
    m_search->setFrame(false);
    m_search->setFont(VosselFont::system(11.5));
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_search->setStyleSheet(QStringLiteral("background: transparent;"));
    boxRow->addWidget(m_search, 1);
    auto *clear = new SidebarSymbolButton(QStringLiteral("xmark.circle.fill"), 10.5, QFont::Normal, QSize(14, 26), box);
    clear->color = faded(VosselTheme::muted(), 0.85);
    clear->setObjectName(QStringLiteral("sidebar-memo-search-close"));
    clear->setAccessibleName(localized(QStringLiteral("검색 지우기")));
    clear->hide();
    m_searchClear = clear;
    boxRow->addWidget(clear);
    header->addWidget(m_memoTitle);
    header->addWidget(m_memoCount);
    header->addWidget(box, 1);
    auto *headerBox = new QWidget(m_memoBody);
    headerBox->setFixedHeight(28 + 4);
    headerBox->setLayout(header);
    memo->addWidget(headerBox);
    connect(m_search, &SidebarSearchLineEdit::queryChanged, this, [this](const QString &q) { setQuery(q); });
    connect(m_search, &QLineEdit::textEdited, this, [this] { setQuery(m_search->query()); });
    connect(m_search, &SidebarSearchLineEdit::escapePressed, this, [this] { clearSearch(); });
    connect(clear, &QAbstractButton::clicked, this, [this] { clearSearch(); });

    m_memoList = new SidebarMemoList(m_clock, model.calendar, m_memoBody);
    m_memoList->onReveal = [this](const QUuid &id) {
        if (onReveal)
            onReveal(id);
    };
    m_memoList->onEdit = [this](const QUuid &id) {
        if (onEdit)
            onEdit(id);
    };
    memo->addWidget(m_memoList, 1);

    // Tag section.
    auto *dividerBox = new QHBoxLayout;
    dividerBox->setContentsMargins(7, 0, 7, 0);
    dividerBox->addWidget(new Divider(m_memoBody));
    memo->addLayout(dividerBox);
    auto *tagHeader = new QVBoxLayout;
    tagHeader->setContentsMargins(13, 0, 13, 0);
    tagHeader->setSpacing(0);
    auto *tagRow = new QHBoxLayout;
    tagRow->setSpacing(8);
    m_tagCount = label(QStringLiteral("0"), 10.5, QFont::Medium, m_memoBody);
    setColor(m_tagCount, VosselTheme::muted());
    auto *toggle = new TagToggle(m_tagCount, m_memoBody);
    toggle->setObjectName(QStringLiteral("sidebar-tag-toggle"));
    m_tagToggle = toggle;
    auto *chevron = new SidebarSymbolButton(QStringLiteral("chevron.down"), 9, QFont::Bold, QSize(18, 30), m_memoBody);
    chevron->setObjectName(QStringLiteral("sidebar-tag-chevron"));
    m_chevron = chevron;
    tagRow->addWidget(toggle);
    tagRow->addStretch(1);
    tagRow->addWidget(chevron);
    tagHeader->addLayout(tagRow);
    VosselCapsulePicker::Options scope;
    scope.title = localized(QStringLiteral("태그 범위"));
    scope.options = {QVariant(int(SidebarTagScope::all)), QVariant(int(SidebarTagScope::canvas))};
    scope.label = [](const QVariant &v) {
        return SidebarTagScope(v.toInt()) == SidebarTagScope::all ? localized(QStringLiteral("전체"))
                                                                   : localized(QStringLiteral("현재 캔버스"));
    };
    scope.identifier = QStringLiteral("sidebar-tag-scope");
    scope.optionIdentifier = [](const QVariant &v) {
        return SidebarTagScope(v.toInt()) == SidebarTagScope::all ? QStringLiteral("sidebar-tag-scope-all")
                                                                   : QStringLiteral("sidebar-tag-scope-canvas");
    };
    scope.fontSize = 11;
    scope.height = 24;
    scope.look = VosselCapsulePicker::Look::tabs;
    m_scopePicker = new VosselCapsulePicker(std::move(scope), QVariant(int(SidebarTagScope::canvas)), m_memoBody);
    connect(m_scopePicker, &VosselCapsulePicker::selectionChanged, this,
            [this](const QVariant &v) { m_model.sidebarTagScope = SidebarTagScope(v.toInt()); });
    tagHeader->addWidget(m_scopePicker);
    memo->addLayout(tagHeader);
    m_tagList = new SidebarTagListView(m_memoBody);
    m_tagList->onSelectTag = [this](const QString &label) { press(SidebarPress{SidebarPress::Kind::tag, label}); };
    memo->addWidget(m_tagList);
    const auto flip = [this] { setTagsExpanded(!m_tagsExpanded); };
    connect(toggle, &QAbstractButton::clicked, this, flip);
    connect(chevron, &QAbstractButton::clicked, this, flip);
    column->addWidget(m_memoBody, 1);

    // Footer.
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(7, 0, 7, 15);
    footer->setSpacing(2);
    auto *footerDivider = new QVBoxLayout;
    footerDivider->setContentsMargins(0, 0, 0, 5);
    footerDivider->addWidget(new Divider(this));
    footer->addLayout(footerDivider);
    m_archiveRowSlotFooter = new QVBoxLayout;
    m_archiveRowSlotFooter->setContentsMargins(0, 0, 0, 0);
    footer->addLayout(m_archiveRowSlotFooter);
    auto *versionRow = new QHBoxLayout;
    versionRow->setContentsMargins(8, 2, 0, 0);
    versionRow->setSpacing(6);
    const QString version = QCoreApplication::applicationVersion();
    auto *badge = new SidebarAppVersionBadge(AppUpdates::shared().center(),
                                             version.isEmpty() ? QStringLiteral("ver ?") : QStringLiteral("ver ") + version,
                                             this);
    versionRow->addWidget(badge);
    versionRow->addStretch(1);
    auto *settings = new SidebarSymbolButton(QStringLiteral("gearshape"), 12, QFont::Medium, QSize(26, 26), this);
    settings->setObjectName(QStringLiteral("app-settings"));
    settings->setAccessibleName(localized(QStringLiteral("설정")));
    settings->setToolTip(localized(QStringLiteral("설정")));
    connect(settings, &QAbstractButton::clicked, this, [this] {
        if (openSettings)
            openSettings();
    });
    versionRow->addWidget(settings);
    footer->addLayout(versionRow);
    column->addLayout(footer);

    m_subscription = m_model.objectWillChange.subscribe([this] { scheduleSnapshot(); });
    refreshSnapshot();
    m_snapshotApplies = 0;
    applySnapshot();
}

NoteListSidebar::~NoteListSidebar()
{
    m_subscription.cancel();
    m_searchTask.reset();
    m_navigationTask.reset();
    m_worker.waitForDone();
}

void NoteListSidebar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VosselTheme::sidebar());
}

void NoteListSidebar::hideEvent(QHideEvent *event)
{
    m_navigationTask.reset();
    m_pressed.reset();
    m_searchTask.reset();
    QWidget::hideEvent(event);
}

void NoteListSidebar::scheduleSnapshot()
{
    // The model announces a change before making it: build once the event loop turns.
    if (m_snapshotPending)
        return;
    m_snapshotPending = true;
    QTimer::singleShot(0, this, [this] {
        m_snapshotPending = false;
        refreshSnapshot();
    });
}

void NoteListSidebar::refreshSnapshot()
{
    NoteSidebarSnapshot next(m_model, m_neighbours);
    if (next == m_snapshot && m_snapshotApplies > 0)
        return;
    m_snapshot = std::move(next);
    applySnapshot();
}

void NoteListSidebar::applySnapshot()
{
    ++m_snapshotApplies;
    refreshSearch();
}

std::optional<QString> NoteListSidebar::displayedSelectedTag() const
{
    if (m_pressed)
        return m_pressed->kind == SidebarPress::Kind::tag ? std::optional<QString>(m_pressed->label) : std::nullopt;
    if (m_snapshot.libraryDestination != LibraryDestination::canvas)
        return m_snapshot.selectedTag;
    return std::nullopt;
}

SidebarTagList NoteListSidebar::narrowedTags(const SidebarTagList &list, const QString &text)
{
    if (text.isEmpty())
        return list;
    const NoteSearchQuery query(text);
    const auto keep = [&](const std::vector<SidebarTagEntry> &entries) {
        std::vector<SidebarTagEntry> kept;
        for (const SidebarTagEntry &entry : entries) {
            const bool matches = query.matchesTag(entry.label)
                || std::any_of(entry.members.begin(), entry.members.end(),
                               [&](const QString &m) { return query.matchesTag(m); });
            if (matches)
                kept.push_back(entry);
        }
        return kept;
    };
    return SidebarTagList{keep(list.pinned), keep(list.entries)};
}

void NoteListSidebar::refreshSearch()
{
    m_settledRows = m_matches ? std::optional(m_snapshot.rows(m_matches)) : std::nullopt;
    m_settledTags = m_settledQuery.isEmpty() ? std::nullopt : std::optional(narrowedTags(m_snapshot.tagList, m_settledQuery));
    applyChildren();
}

void NoteListSidebar::applyChildren()
{
    const bool archive = m_snapshot.showingArchive;
    m_inbox->setInputs(inboxSuggestions ? inboxSuggestions() : std::vector<SidebarAIInboxSuggestion>{},
                       m_snapshot.selectedModel);
    m_memoBody->setVisible(!archive);
    m_archiveBody->setVisible(archive);
    QVBoxLayout *slot = archive ? m_archiveRowSlotTop : m_archiveRowSlotFooter;
    if (m_archiveRow->parentWidget() != this || slot->indexOf(m_archiveRow) < 0) {
        m_archiveRowSlotTop->removeWidget(m_archiveRow);
        m_archiveRowSlotFooter->removeWidget(m_archiveRow);
        slot->addWidget(m_archiveRow);
    }
    m_archiveRow->setSystemImage(archive ? QStringLiteral("archivebox.fill") : QStringLiteral("archivebox"));
    m_archiveRow->setCount(m_snapshot.archivedNoteCount);
    m_archiveRow->setSelected(m_pressed ? m_pressed->kind == SidebarPress::Kind::archive : archive);

    if (archive) {
        m_archiveBody->setSnapshot(m_snapshot);
        return;
    }
    const std::vector<SidebarMemoRow> &rows = m_settledRows ? *m_settledRows : m_snapshot.memoRows;
    m_memoTitle->setText(m_matches ? localized(QStringLiteral("검색 결과")) : localized(QStringLiteral("최근 메모")));
    m_memoCount->setText(QString::number(qint64(rows.size())));
    m_memoList->setInputs(SidebarMemoListInputs{
        .rows = rows,
        .isSearching = m_matches.has_value(),
        .linkedMemoID = m_snapshot.linkedMemoID,
        .highlight = m_matches ? m_settledQuery : QString(),
    });
    const SidebarTagList &tags = m_settledTags ? *m_settledTags : m_snapshot.tagList;
    m_tagCount->setText(QString::number(qint64(tags.count())));
    m_scopePicker->setVisible(m_tagsExpanded && m_snapshot.libraryDestination == LibraryDestination::canvas);
    m_scopePicker->setSelection(QVariant(int(m_snapshot.tagScope)));
    m_tagList->setVisible(m_tagsExpanded);
    if (m_tagsExpanded) {
        m_tagList->setInputs(SidebarTagListInputs{
            .list = tags,
            .counts = m_snapshot.tagCounts,
            .selectedTag = displayedSelectedTag(),
            .scope = m_snapshot.tagScope,
        });
    }
    const QString help = m_tagsExpanded ? localized(QStringLiteral("태그 접기")) : localized(QStringLiteral("태그 펼치기"));
    m_tagToggle->setToolTip(help);
    m_tagToggle->setAccessibleDescription(help);
    m_chevron->setAccessibleName(help);
    static_cast<SidebarSymbolButton *>(m_chevron)->setSymbol(m_tagsExpanded ? QStringLiteral("chevron.down")
                                                                      : QStringLiteral("chevron.up"));
    m_searchClear->setVisible(!m_query.isEmpty());
}

void NoteListSidebar::setTagsExpanded(bool expanded)
{
    m_tagsExpanded = expanded;
    applyChildren();
}

std::shared_ptr<const std::vector<Note>> NoteListSidebar::sharedNotes()
{
    // One copy per memo revision, shared by every keystroke's matching pass.
    if (!m_notes || m_notesRevision != m_model.browserNotesRevision) {
        m_notes = std::make_shared<const std::vector<Note>>(m_model.suggestionNotes);
        m_notesRevision = m_model.browserNotesRevision;
    }
    return m_notes;
}

void NoteListSidebar::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    if (m_search->query() != query && !m_search->hasFocus())
        m_search->setText(query);
    m_searchTask.reset();
    ++m_searchGeneration;
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        m_matches.reset();
        m_settledQuery.clear();
        refreshSearch();
        return;
    }
    m_searchClear->setVisible(true);
    std::shared_ptr<const std::vector<Note>> notes = sharedNotes();
    const quint64 revision = m_notesRevision;
    const quint64 generation = m_searchGeneration;
    m_searchTask = m_clock->schedule(searchDelay, [this, notes, revision, trimmed, generation] {
        ++m_matchingPasses;
        std::shared_ptr<IndexCache> cache = m_indexCache;
        m_worker.run<std::set<QUuid>>(
            this,
            [notes, revision, cache, trimmed] {
                // Folding happens once per changed memo; a query only looks for its word.
                if (cache->revision != revision || !cache->index) {
                    cache->index = SidebarSearchIndex::build(*notes, cache->index.get());
                    cache->revision = revision;
                }
                return cache->index->matches(NoteSearchQuery(trimmed));
            },
            [this, trimmed, generation](std::set<QUuid> found) {
                if (generation != m_searchGeneration)
                    return; // an older query's result never replaces a newer one
                m_matches = std::move(found);
                m_settledQuery = trimmed;
                refreshSearch();
            });
    });
}

void NoteListSidebar::waitForMatching()
{
    m_worker.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

void NoteListSidebar::clearSearch()
{
    m_search->clearFocus();
    m_search->clear();
    setQuery(QString());
    applyChildren();
    QTimer::singleShot(0, this, [this] {
        if (focusCanvas)
            focusCanvas();
    });
}

void NoteListSidebar::press(const SidebarPress &press)
{
    m_navigationTask.reset();
    m_pressed = press;
    applyChildren();
    m_navigationTask = m_clock->schedule(navigationDelay, [this, press] {
        if (press.kind == SidebarPress::Kind::tag)
            m_model.selectSidebarTag(press.label);
        else
            m_model.showArchive();
        m_pressed.reset();
        refreshSnapshot();
        applyChildren();
    });
}

} // namespace vossel
