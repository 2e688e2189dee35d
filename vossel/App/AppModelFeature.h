#pragma once

#include "vossel/App/Published.h"

namespace vossel {

class AppModel;

// What every feature of the application model shares: the model's object-will-change
// signal, the content change notice with its batches, and the way back to the whole model.
//
// A feature is a class that derives *virtually* from AppModelFeature and declares its
// fields and operations in a header of its own (see AppModel.h). Its published fields are
// built over `objectWillChange`, which exists before any feature is constructed:
//
//   Published<bool> calendarVisible{&objectWillChange, false};
//
// Its operations are defined in AppModel+<Feature>.cpp, which includes AppModel.h and
// reaches the fields of other features through model().
class AppModelFeature
{
public:
    AppModelFeature(const AppModelFeature &) = delete;
    AppModelFeature &operator=(const AppModelFeature &) = delete;

    // Sent before any published property of the model changes, and once by every content
    // change notice. Views render again on it.
    ObjectWillChange objectWillChange;

    // Open batches that hold the content change notice back; never negative.
    int contentNotificationDepth = 0;
    // A notice was asked for inside a batch and not yet sent.
    bool contentNotificationPending = false;
    // Raised whenever card layouts must be worked out again (creating, moving, reloading).
    quint64 canvasLayoutGeneration = 0;

    // The model's large unpublished collections call this after they changed: sends the
    // object-will-change signal once, or, inside a batch, once when the outermost batch
    // ends. Defined with the change notification feature.
    void sendContentChangeNotice();
    void beginContentBatch();
    void endContentBatch();

    // Sends a notice that is owed, unless a batch is open.
    void publishOwedContentChange();
    // Closes a batch without sending: an owed notice stays owed for the next batch that
    // closes (work that must not redraw the views between keystrokes).
    void endContentBatchKeepingChangeOwed();

    // Holds the content change notice back for its lifetime: many memo changes, one render.
    // After keepChangeOwed() the batch closes without sending anything.
    class ContentBatch
    {
    public:
        explicit ContentBatch(AppModelFeature &model) : m_model(model) { m_model.beginContentBatch(); }
        ~ContentBatch()
        {
            if (m_publishes)
                m_model.endContentBatch();
            else
                m_model.endContentBatchKeepingChangeOwed();
        }
        ContentBatch(const ContentBatch &) = delete;
        ContentBatch &operator=(const ContentBatch &) = delete;
        void keepChangeOwed() { m_publishes = false; }

    private:
        AppModelFeature &m_model;
        bool m_publishes = true;
    };

protected:
    AppModelFeature() = default;
    ~AppModelFeature() = default;

    AppModel &model() { return *m_model; }
    const AppModel &model() const { return *m_model; }

    // The model is a main-thread object; every entry point that may be reached from
    // elsewhere checks it.
    static void assertMainThread();

private:
    friend class AppModel;
    AppModel *m_model = nullptr;
};

} // namespace vossel
