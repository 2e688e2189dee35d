#pragma once

#include "VosselCore/Note/NoteChecklist.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/NoteTitleTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vossel::testing {

// A memo window stand-in: title over body, both on one focus bridge; every published
// document is kept.
class BodyEditingFixture : public ::testing::Test
{
public:
    void build(const QString &bodyText, const QString &title = QString())
    {
        window = std::make_unique<QWidget>();
        window->resize(480, 360);
        auto *layout = new QVBoxLayout(window.get());
        focus = new NoteEditorFocus(window.get());
        NoteTitleTextViewConfiguration titleConfiguration;
        titleConfiguration.text = title;
        titleConfiguration.onTextChange = [this](const QString &t) { titleBinding = t; };
        titleView = new NoteTitleTextView(titleConfiguration, focus, window.get());
        layout->addWidget(titleView);
        configuration = NoteTextViewConfiguration::memoEditor();
        configuration.text = bodyText;
        configuration.noteID = noteID;
        configuration.fontSize = 13;
        configuration.onChecklistEdit = [this](const NoteChecklistDocument &d) { published.push_back(d); };
        configuration.onMoveChecklistItem = [this](const QUuid &id) { movedItems.push_back(id); };
        bodyView = new NoteTextView(configuration, window.get());
        layout->addWidget(bodyView, 1);
        body()->focusBridge = focus;
        focus->body = body();
        window->show();
        QApplication::setActiveWindow(window.get());
        body()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    void TearDown() override { window.reset(); }

    VosselNativeTextView *body() const { return bodyView->textView(); }
    NoteTextViewCoordinator &coordinator() const { return *bodyView->coordinator(); }

    static void key(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &press);
    }
    static void type(QWidget *target, const QString &text)
    {
        for (QChar c : text)
            key(target, 0, Qt::NoModifier, QString(c));
    }
    static void preedit(QWidget *target, const QString &text)
    {
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(target, &event);
    }
    static void commit(QWidget *target, const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target, &event);
    }
    void select(qsizetype location, qsizetype length = 0) { body()->setSelectedRange({location, length}); }
    QString undoName() const
    {
        const QUndoStack *stack = body()->editingUndoManager();
        return stack->undoText();
    }

    const QUuid noteID = QUuid::createUuid();
    NoteTextViewConfiguration configuration;
    std::unique_ptr<QWidget> window;
    NoteEditorFocus *focus = nullptr;
    NoteTitleTextView *titleView = nullptr;
    NoteTextView *bodyView = nullptr;
    std::vector<NoteChecklistDocument> published;
    std::vector<QUuid> movedItems;
    QString titleBinding;
};

} // namespace vossel::testing
