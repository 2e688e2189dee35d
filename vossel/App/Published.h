#pragma once

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

// The handle of one subscription. Dropping it, assigning over it or calling cancel() ends
// the subscription; it never outlives what it was made from in a harmful way (cancelling
// after the source is gone does nothing).
class [[nodiscard]] Cancellable
{
public:
    Cancellable() = default;
    explicit Cancellable(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Cancellable(Cancellable &&other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    Cancellable &operator=(Cancellable &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, nullptr);
        }
        return *this;
    }
    Cancellable(const Cancellable &) = delete;
    Cancellable &operator=(const Cancellable &) = delete;
    ~Cancellable() { cancel(); }

    void cancel()
    {
        if (auto f = std::exchange(m_cancel, nullptr))
            f();
    }
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

namespace detail {

// Subscribers of one source, called in subscription order. A subscriber may cancel itself
// or others, or subscribe new ones, while a value is being delivered: delivery works on a
// snapshot and skips entries cancelled meanwhile.
template<typename... Args>
class SubscriberList : public std::enable_shared_from_this<SubscriberList<Args...>>
{
public:
    using Function = std::function<void(Args...)>;

    Cancellable add(Function f)
    {
        const auto id = ++m_nextID;
        m_entries.push_back({id, std::make_shared<Function>(std::move(f))});
        std::weak_ptr<SubscriberList> weak = this->shared_from_this();
        return Cancellable([weak, id] {
            if (auto list = weak.lock())
                list->remove(id);
        });
    }

    void send(const Args &...args)
    {
        const auto snapshot = m_entries;
        for (const auto &entry : snapshot) {
            if (contains(entry.id))
                (*entry.function)(args...);
        }
    }

    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        quint64 id;
        std::shared_ptr<Function> function;
    };

    bool contains(quint64 id) const
    {
        return std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; });
    }
    void remove(quint64 id)
    {
        std::erase_if(m_entries, [id](const Entry &e) { return e.id == id; });
    }

    std::vector<Entry> m_entries;
    quint64 m_nextID = 0;
};

} // namespace detail

// The object-will-change signal of an observable object: sent before any of its published
// state changes. Code subscribes with a callback (and keeps the Cancellable); views may
// connect to the Qt signal instead. Carries no value and delivers nothing on subscription.
class ObjectWillChange : public QObject
{
    Q_OBJECT
public:
    explicit ObjectWillChange(QObject *parent = nullptr);

    // Callbacks first, in subscription order, then the Qt signal.
    void send();
    Cancellable subscribe(std::function<void()> callback);

signals:
    void willChange();

private:
    std::shared_ptr<detail::SubscriberList<>> m_subscribers = std::make_shared<detail::SubscriberList<>>();
};

// The Qt side of one published property, for views: `changed` is emitted after the new
// value is stored and its observer ran, so a slot reads the new value.
class PublishedNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

// One published property of an observable object. Every assignment, equal values
// included:
//   1. the owner's object-will-change signal is sent,
//   2. the subscribers receive the new value (the property still holds the old one, so a
//      subscriber reading the property sees the old value),
//   3. the value is stored,
//   4. the property's observer, when one is set, runs with the old value,
//   5. the Qt notifier emits `changed`.
// Subscribing delivers the current value at once. Main thread only, like its owner.
template<typename T>
class Published
{
public:
    using Value = T;

    explicit Published(ObjectWillChange *owner, T initial = T{}) : m_owner(owner), m_value(std::move(initial)) {}
    Published(const Published &) = delete;
    Published &operator=(const Published &) = delete;

    const T &value() const { return m_value; }
    const T &operator()() const { return m_value; }
    operator const T &() const { return m_value; }
    const T *operator->() const { return &m_value; }

    void set(T newValue)
    {
        if (m_owner)
            m_owner->send();
        m_subscribers->send(newValue);
        T oldValue = std::exchange(m_value, std::move(newValue));
        if (m_didSet)
            m_didSet(oldValue);
        if (m_notifier)
            emit m_notifier->changed();
    }
    Published &operator=(T newValue)
    {
        set(std::move(newValue));
        return *this;
    }
    // Assigns only when the value differs; answers whether it did.
    bool setIfChanged(T newValue)
    {
        if (m_value == newValue)
            return false;
        set(std::move(newValue));
        return true;
    }
    // Changes the value in place through `change` (a function of T &), as one assignment.
    template<typename Change>
    void modify(Change &&change)
    {
        T copy = m_value;
        change(copy);
        set(std::move(copy));
    }

    // For the owner's construction only: stores without signal, subscribers or observer,
    // as an initial value is.
    void setInitial(T value) { m_value = std::move(value); }

    // The property observer (`didSet`), given the previous value; runs after every store.
    void setObserver(std::function<void(const T &oldValue)> observer) { m_didSet = std::move(observer); }

    Cancellable subscribe(std::function<void(const T &)> subscriber)
    {
        auto shared = std::make_shared<std::function<void(const T &)>>(std::move(subscriber));
        auto cancellable = m_subscribers->add([shared](const T &v) { (*shared)(v); });
        (*shared)(m_value);
        return cancellable;
    }

    PublishedNotifier *notifier()
    {
        if (!m_notifier)
            m_notifier = std::make_unique<PublishedNotifier>();
        return m_notifier.get();
    }

private:
    ObjectWillChange *m_owner;
    T m_value;
    std::shared_ptr<detail::SubscriberList<T>> m_subscribers = std::make_shared<detail::SubscriberList<T>>();
    std::function<void(const T &)> m_didSet;
    std::unique_ptr<PublishedNotifier> m_notifier;
};

// Operators over subscriber functions, composed from the source towards the sink:
// `removingDuplicates<T>(droppingFirst<T>(sink))` passes changed values and skips the
// first one that passes.
namespace Publishers {

// Passes a value only when it differs from the last value that reached this stage.
template<typename T, typename Equal = std::equal_to<T>>
std::function<void(const T &)> removingDuplicates(std::function<void(const T &)> next, Equal equal = {})
{
    auto last = std::make_shared<std::optional<T>>();
    return [last, next = std::move(next), equal](const T &v) {
        if (*last && equal(**last, v))
            return;
        *last = v;
        next(v);
    };
}

// Skips the first `count` values.
template<typename T>
std::function<void(const T &)> droppingFirst(std::function<void(const T &)> next, int count = 1)
{
    auto left = std::make_shared<int>(count);
    return [left, next = std::move(next)](const T &v) {
        if (*left > 0) {
            --*left;
            return;
        }
        next(v);
    };
}

// Turns each value into another before passing it on.
template<typename T, typename U>
std::function<void(const T &)> mapping(std::function<U(const T &)> transform, std::function<void(const U &)> next)
{
    return [transform = std::move(transform), next = std::move(next)](const T &v) { next(transform(v)); };
}

} // namespace Publishers

// A debounce on the main run loop: each call restarts a single-shot timer, and the action
// runs once the timer fires, so a burst of calls within the interval gives one run after
// the burst. Destroying the debouncer drops a pending run.
class Debouncer
{
public:
    Debouncer(int milliseconds, std::function<void()> action);
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;
    ~Debouncer();

    void trigger();
    bool isPending() const;

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace vossel
