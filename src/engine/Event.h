/*
 * Lets a sender call handlers it knows nothing about. Subscribe stores a handler as a shared entry
 * in the event's state and returns a Subscription whose callback removes it again, so the
 * subscriber must hold that object for as long as it wants calls. The callback refers to state and
 * entry weakly, so an Event and its Subscriptions may be destroyed in either order.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace ms {

struct EmptyEventArgs {};

// Unsubscribes when destroyed, so a destroyed subscriber can never be called.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : m_cancel(std::move(o.m_cancel)) { o.m_cancel = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_cancel = std::move(o.m_cancel);
            o.m_cancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (m_cancel) {
            // The callback is moved out and the member cleared before the call, so a Reset reached
            // again from inside it finds nothing to run.
            auto c = std::move(m_cancel);
            m_cancel = nullptr;
            c();
        }
    }
    bool Active() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// Subscribers are called in subscription order with the sender and the argument record.
// Raising works on a snapshot; a subscriber removed during a raise is not called afterwards.
template <class Args = EmptyEventArgs> class Event {
public:
    using Handler = std::function<void(void* sender, const Args& args)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        m_state->entries.push_back(entry);
        std::weak_ptr<State> weakState = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto e = weakEntry.lock();
            // Marking the entry dead reaches a Raise already under way, whose snapshot still holds
            // the entry after the erase below.
            if (e)
                e->alive = false;
            if (auto s = weakState.lock()) {
                auto& v = s->entries;
                v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p == e; }), v.end());
            }
        });
    }

    void Raise(void* sender, const Args& args = Args{}) const {
        // The copy keeps the entries alive and the loop valid while handlers subscribe or
        // unsubscribe: with A and B subscribed, a C added by A is first called by the next Raise.
        auto snapshot = m_state->entries;
        for (const auto& e : snapshot)
            if (e->alive)
                e->handler(sender, args);
    }

    size_t SubscriberCount() const { return m_state->entries.size(); }
    bool HasSubscribers() const { return !m_state->entries.empty(); }

private:
    struct Entry {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> m_state;
};

} // namespace ms
